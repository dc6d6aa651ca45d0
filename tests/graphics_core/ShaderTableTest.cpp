/*
 * Pins the shader tables to known sizes, flag words and shared code, then checks that the draw
 * layer turns every table entry into a shader object. The first test reads only the constant
 * tables and makes no device. The second makes a device before it asks for the Draw lists, and
 * expects those lists to follow the order of the tables.
 */
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/ShaderCodeTables.h"
#include "support/DrawDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace ShaderTableTestLocal {

using Kernel::ShaderCode::PixelShaders;
using Kernel::ShaderCode::PixelToVertex;
using Kernel::ShaderCode::VertexShaders;

TEST(ShaderTableTest, TablesHaveTheirSizesFlagsAndMap) {
    EXPECT_EQ(VertexShaders.size(), 14u);
    EXPECT_EQ(PixelShaders.size(), 37u);
    EXPECT_EQ(PixelToVertex.size(), 38u);
    // The map has one entry more than there are pixel shaders (0 to 36), so index 37 is the slot
    // past the last of them.
    EXPECT_EQ(PixelToVertex[37], 0); // the empty set
    EXPECT_EQ(PixelToVertex[36], 13);
    EXPECT_EQ(PixelToVertex[19], 9);
    // Flag words as the draw layer reads them.
    const std::pair<int, std::uint32_t> pixelFlags[] = {{0, 0},    {1, 1},   {2, 2049}, {3, 19},   {5, 51},
                                                        {14, 17},  {15, 49}, {19, 211}, {27, 768}, {28, 785},
                                                        {29, 979}, {33, 0},  {36, 1031}};
    for (const auto& [index, flags] : pixelFlags)
        EXPECT_EQ(PixelShaders[static_cast<std::size_t>(index)].flags, flags) << index;
    const std::uint32_t vertexFlags[14] = {1, 1, 1, 1, 1, 1, 35, 35, 3, 35, 35, 35, 35, 1};
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(VertexShaders[i].flags, vertexFlags[i]) << i;

    // 27 distinct pixel programs; entries that share one share its code pointer.
    std::set<const char*> distinct;
    // The set compares addresses, not text: equal code stored twice would count as two programs.
    for (const auto& entry : PixelShaders) {
        distinct.insert(entry.code);
        EXPECT_EQ(entry.size, std::char_traits<char>::length(entry.code));
    }
    EXPECT_EQ(distinct.size(), 27u);
    // Entry 0 appears in three pairs, so 0, 18, 21 and 24 must all point at one program.
    for (const auto& [a, b] : {std::pair{3, 4}, std::pair{6, 7}, std::pair{10, 11}, std::pair{1, 16},
                               std::pair{0, 18}, std::pair{0, 21}, std::pair{0, 24}})
        EXPECT_EQ(PixelShaders[static_cast<std::size_t>(a)].code,
                  PixelShaders[static_cast<std::size_t>(b)].code);
}

TEST(ShaderTableTest, EveryShaderCompilesIntoItsOwnObject) {
    TestSupport::DrawDevice device;
    // The sizes are asserted because the loop below uses one index for both the Draw list and the
    // table.
    ASSERT_EQ(Draw::VertexShaders().size(), 14u);
    ASSERT_EQ(Draw::PixelShaders().size(), 37u);
    // Vertex and pixel handles go into one set, so reaching 51 also proves that no handle serves
    // both kinds.
    std::set<const Kernel::ShaderHandle*> objects;
    for (const auto& shader : Draw::VertexShaders()) {
        ASSERT_NE(shader->vertexShader, nullptr);
        objects.insert(shader->vertexShader);
    }
    for (std::size_t i = 0; i < Draw::PixelShaders().size(); ++i) {
        const auto& shader = Draw::PixelShaders()[i];
        ASSERT_NE(shader->pixelShader, nullptr) << "pixel shader " << i;
        EXPECT_EQ(shader->flags, static_cast<std::int32_t>(PixelShaders[i].flags));
        objects.insert(shader->pixelShader);
    }
    EXPECT_EQ(objects.size(), 14u + 37u); // shared code still makes separate objects
}

} // namespace ShaderTableTestLocal
