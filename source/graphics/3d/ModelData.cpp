/*
 * Reads a chunked model file into objects, each with a matrix and batches of vertices, and draws
 * them. ModelPath turns an id into a path, Load reads it, MakeShared expands the bytes, and Build
 * checks the ranges before it merges neighbouring primitives of equal state into shared buffers.
 * Draw follows drawOrder, lets a setup function choose shader and textures for a batch, and
 * continues into attached models. Outline marks sit in the u coordinate of untextured vertices, so
 * the edge functions edit finished buffers, and MakePolygons reads those same buffers back.
 */
#include "graphics/3d/ModelData.h"
#include "graphics_core/resource/ReadHelpers.h"

#include "foundation/text/GameText.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/Polygon.h"
#include "graphics_core/resource/ResourceFile.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace QX3D {
namespace ModelDataLocal {

// Where Draw logs its batches, or null for no log. The vector belongs to the caller of RecordDraws
// and must outlive the logging.
std::vector<ModelData::DrawRecord>* g_drawRecords = nullptr;

using ReadHelpers::Fail;
using ReadHelpers::Read;

// A counted array chunk: u32 count, then count records of the given size.
struct Array {
    // Points at the first record, just past the count, inside the file's bytes. It stays null with
    // a count of 0 when an optional chunk is absent.
    const std::uint8_t* base = nullptr;
    std::uint32_t count = 0;
};

bool ReadArray(const CChunk& file, const char* name, std::uint32_t recordSize, bool required, Array* out,
               std::string* error) {
    const CChunk::Result chunk = file.Find(name);
    if (!chunk.found) return required ? Fail(error, std::string("no \"") + name + "\" chunk") : true;
    if (chunk.size < 4) return Fail(error, std::string("\"") + name + "\" chunk shorter than its count");
    out->count = Read<std::uint32_t>(chunk.data);
    // Dividing the chunk size instead of multiplying the count keeps a huge count from
    // overflowing. A chunk of 104 bytes with 20-byte records holds 5, so a count of 6 fails; spare
    // bytes at the end are accepted.
    if ((chunk.size - 4) / recordSize < out->count)
        return Fail(error, std::string("\"") + name + "\" declares " + std::to_string(out->count) +
                               " records, holds " + std::to_string((chunk.size - 4) / recordSize));
    out->base = chunk.data + 4;
    return true;
}

// ModelPath indexes these name tables with an id minus the start of its range, so their order and
// length are tied to the ids: 193 is the first name here and 201 the last.
constexpr std::array<const char*, 9> kEnemyBullets{"E040_BULLET",     "E090_BULLET",     "E140_BULLET",
                                                   "E043_BULLET",     "E093_BULLET",     "E143_BULLET",
                                                   "E045_CANNONBALL", "E095_CANNONBALL", "E145_CANNONBALL"};
constexpr std::array<const char*, 4> kBossArrows{"B164_ARROW", "B214_ARROW", "B232_ARROW", "B250_ARROW"};
constexpr std::array<const char*, 5> kEtc{"SHADOW", "COIN", "DEAD0_01", "DEAD0_02", "DEAD1_00"};
constexpr std::array<const char*, 22> kMagic{"DM00_00", "M00_02",  "M01_03",  "M02_05",  "M03_02",  "M08_00",
                                             "M08_01",  "M09_00",  "M09_01",  "M10_02",  "M13_00",  "M13_02",
                                             "MM00_00", "MM00_01", "MM00_04", "MM00_05", "MM01_00", "MM02_04",
                                             "MM03_01", "MM03_02", "MM04_00", "MM04B_01"};
constexpr std::array<const char*, 4> kEnding{"ENDING_00", "ENDING_03", "ENDING_04", "ENDING_05"};
constexpr std::array<const char*, 5> kLanguageFolders{"", "en", "zh_Hans", "zh_Hant", "ko"};

// Shader sets for the three kinds of batch, in pairs by mode with the variant choosing within the
// pair. Mode 1 with variant 0 reads entry 2, which is 33 in the untextured table.
constexpr std::array<std::int32_t, 8> kUntexturedSets{18, 21, 33, 27, 18, 24, 33, 30};
constexpr std::array<std::int32_t, 8> kTexturedSets{20, 23, 34, 28, 20, 26, 34, 31};
constexpr std::array<std::int32_t, 8> kPalettedSets{19, 22, 35, 29, 19, 25, 35, 32};

std::int32_t SetOf(const std::array<std::int32_t, 8>& table, std::int32_t mode, std::uint8_t variant) {
    return table[static_cast<std::size_t>(((mode & 3) * 2 + (variant & 1)))];
}

// Two packed colours multiplied channel by channel, as the shaders modulate a vertex's colour.
std::uint32_t Modulated(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    // Each channel is handled as a fraction of 255: 0x80 times 0xFF stays 0x80, while 0x80 times
    // 0x80 gives 0x40. The result fits its 8 bits, so channels cannot spill into each other.
    for (int k = 0; k < 32; k += 8)
        out |= (((a >> k) & 0xFFu) * ((b >> k) & 0xFFu) / 0xFFu) << k;
    return out;
}

// The vertices of a batch of runs primitives from p, in the order its buffer holds them; brightest
// receives the largest of their colours in each channel.
Draw::CoverRecord::MeshShape ShapeOf(const Vertex* local, const std::uint8_t* primitives, std::uint32_t p,
                                     std::uint32_t runs, bool list, std::uint32_t* brightest) {
    // This order must match the loop in Build that fills the vertex buffer, since the shape stands
    // for the same geometry.
    auto shape = std::make_shared<std::vector<Draw::CoverRecord::MeshVertex>>();
    shape->reserve(list ? 3 * runs : 6 * runs - 2);
    *brightest = 0;
    const auto put = [&](const Vertex& v) {
        shape->push_back({v.x, v.y, v.z, v.u, v.v});
        // Compares one channel at a time in its own bit position and keeps the other bits:
        // 0x00FF0010 and 0x00100080 together give 0x00FF0080, a colour neither vertex need have.
        for (int k = 0; k < 32; k += 8)
            *brightest =
                std::max(*brightest & (0xFFu << k), v.color & (0xFFu << k)) | (*brightest & ~(0xFFu << k));
    };
    for (std::uint32_t i = 0; i < runs; ++i) {
        const Vertex* in = local + Read<std::uint32_t>(primitives + (p + i) * 20 + 16);
        if (list) {
            for (int k = 0; k < 3; ++k)
                put(in[k]);
        } else {
            // Quads are joined into one strip by repeating the last corner of one and the first of
            // the next, which adds triangles without area. Quads a and b become a0 a1 a2 a3 a3 b0
            // b0 b1 b2 b3.
            if (i > 0) put(in[0]);
            for (int k = 0; k < 4; ++k)
                put(in[k]);
            if (i + 1 < runs) put(in[3]);
        }
    }
    return shape;
}

void SetShaderRecorded(std::int32_t set) {
    Draw::SetShader(set);
}

} // namespace ModelDataLocal

struct ModelData::CreateHelper : ModelData {
    CreateHelper() = default;
};

ModelData::ModelData() = default;

ModelData::~ModelData() {
    // The data owns its texture, palettes and batch buffers, so a copied Primitive merely borrows
    // its buffer. Handles can be null when there was no graphics device.
    if (texture != nullptr) Kernel::Graphics::ReleaseTextureLater(texture);
    for (Kernel::TextureHandle* p : palettes)
        Kernel::Graphics::ReleaseTextureLater(p);
    for (Object& o : objects)
        for (Primitive& b : o.batches)
            if (b.buffer != nullptr) Kernel::Graphics::ReleaseBufferLater(b.buffer);
}

void ModelData::RecordDraws(std::vector<DrawRecord>* out) {
    ModelDataLocal::g_drawRecords = out;
}

std::string ModelData::ModelPath(std::int32_t id, std::int32_t language) {
    char name[32] = {};
    std::string folder;
    if (id >= 0 && id <= 191) {
        std::snprintf(name, sizeof name, "P%02d_WPN_%02d", id / 24, id % 24);
        folder = "/Battle/Player";
    } else if (id == 192) {
        std::snprintf(name, sizeof name, "P03_DOLL_00");
        folder = "/Battle/Player";
    } else if (id >= 193 && id <= 201) {
        std::snprintf(name, sizeof name, "%s", ModelDataLocal::kEnemyBullets[static_cast<std::size_t>(id - 193)]);
        folder = "/Battle/Enemy";
    } else if (id >= 202 && id <= 205) {
        std::snprintf(name, sizeof name, "%s", ModelDataLocal::kBossArrows[static_cast<std::size_t>(id - 202)]);
        folder = "/Battle/Boss";
    } else if (id >= 206 && id <= 254) {
        // Stage ids count from 206, so 207 is B_01, but 251 shares the file of 206 instead of
        // naming B_45.
        std::snprintf(name, sizeof name, "B_%02d", id == 251 ? 0 : id - 206);
        folder = "/Battle/Map";
    } else if (id >= 255 && id <= 260) {
        std::snprintf(name, sizeof name, "F_00_RD_%02d", id - 255);
        folder = "/Field/Map";
    } else if (id >= 261 && id <= 265) {
        std::snprintf(name, sizeof name, "%s", ModelDataLocal::kEtc[static_cast<std::size_t>(id - 261)]);
        folder = "/Battle/Etc";
    } else if (id >= 266 && id <= 287) {
        std::snprintf(name, sizeof name, "%s", ModelDataLocal::kMagic[static_cast<std::size_t>(id - 266)]);
        folder = "/Battle/Magic";
    } else if (id == 288) {
        std::snprintf(name, sizeof name, "MAKI_00");
        folder = "/Battle/Ability";
    } else if (id >= 289 && id <= 292) {
        std::snprintf(name, sizeof name, "%s", ModelDataLocal::kEnding[static_cast<std::size_t>(id - 289)]);
        folder = "/Ending";
    } else {
        return {};
    }
    std::string path = folder + "/";
    // Weapon 12 of each group of 24 has its own file per language. Id 60 is group 2, weapon 12, so
    // language 1 gives /Battle/Player/en/P02_WPN_12.mdl; language 0 or one above 4 uses the plain
    // folder.
    if (id <= 191 && id % 24 == 12 && language >= 1 && language <= 4)
        path += std::string(ModelDataLocal::kLanguageFolders[static_cast<std::size_t>(language)]) + "/";
    return path + name + ".mdl";
}

std::shared_ptr<ModelData> ModelData::Load(std::int32_t id) {
    const std::string path = ModelPath(id, CurrentLanguage);
    if (path.empty()) {
        QX2D::ReportResourceError("model " + std::to_string(id), "no model file for this id");
        return nullptr;
    }
    const QX2D::ResourceBytes file = QX2D::ReadResource(path);
    if (!file) return nullptr;
    // Id 251 is stored as 206, the id whose file it shares. Outlines are on below 206, that is for
    // weapons, the doll, bullets and arrows, and off for stages and the rest.
    auto data = MakeShared(id == 251 ? 206 : id, file.data, file.size, id < 206, path);
    // Weapons are marked on all their untextured parts, except the last of each group of 24, such
    // as id 47.
    if (data && id <= 191 && id % 24 != 23) data->SetEdgeAll();
    return data;
}

std::shared_ptr<ModelData> ModelData::MakeShared(std::int32_t id, const void* bytes, std::size_t size,
                                                 bool outline, std::string_view name) {
    // The expanded bytes have to stay alive until Build returns, because its arrays point straight
    // into them.
    const QX2D::ResourceBytes file = QX2D::ExpandResource(bytes, size, name);
    if (!file) return nullptr;
    auto data = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    std::string error;
    // On failure the half-built data is dropped, and its destructor releases the textures made so
    // far.
    if (!data->Build(id, CChunk(file.data, file.size), outline, &error)) {
        QX2D::ReportResourceError(name, error);
        return nullptr;
    }
    return data;
}

// Kind 2 is a triangle list with 3 vertices per primitive, and kind 3 a strip with 4. The
// remaining types give 0: Build lays them out like strips, but they are left out of the cover
// record and of the separate polygons.
std::uint32_t ModelData::DrawKind(std::uint8_t type) {
    switch (type) {
    case 0:
        return 2;
    case 1:
    case 3:
        return 3;
    default:
        return 0;
    }
}

bool ModelData::Build(std::int32_t dataId, const CChunk& file, bool outlineFlag, std::string* error) {
    id = dataId;
    outline = outlineFlag;
    std::string listError;
    // The chunk list is checked as a whole before the first Find walks it.
    if (!CChunk::Validate(file.Data(), file.Size(), &listError)) return ModelDataLocal::Fail(error, listError);

    // With no graphics device the model is read and laid out (objects, primitives, matrices) without
    // device objects: its texture and buffers stay null and it draws nothing.
    const bool device = Kernel::Graphics::GetObject() != nullptr;
    std::uint32_t textureWidth = 0, textureHeight = 0;
    const CChunk::Result textureParts = file.Find("TextureParts");
    if (textureParts.found) {
        if (!CChunk::Validate(textureParts.data, textureParts.size, &listError))
            return ModelDataLocal::Fail(error, "\"TextureParts\": " + listError);
        const CChunk::Result image = CChunk::Find(textureParts.data, textureParts.size, "Texture");
        if (!image.found) return ModelDataLocal::Fail(error, "no \"Texture\" chunk in \"TextureParts\"");
        std::string why;
        texture = Kernel::Graphics::CreateTextureFromImage(image.data, image.size, &why);
        // A null texture is an error just when a device exists; without one it is expected.
        if (texture == nullptr && device) return ModelDataLocal::Fail(error, "\"Texture\" image cannot be made: " + why);
        textureWidth = Kernel::Graphics::GetTextureWidth(texture);
        textureHeight = Kernel::Graphics::GetTextureHeight(texture);
        CChunk inner(textureParts.data, textureParts.size);
        ModelDataLocal::Array list;
        if (!ModelDataLocal::ReadArray(inner, "Parts", 32, true, &list, error)) return false;
        parts.resize(list.count);
        // Records are copied raw, so Parts must keep the 32 bytes that ReadArray checked against.
        // The same holds for Vertex and its 36 bytes further down.
        if (list.count) std::memcpy(parts.data(), list.base, list.count * sizeof(Parts));
        ModelDataLocal::Array palette;
        // Palettes come from the outer file, not from the texture chunk, and are read just when
        // there is a texture chunk. One is 1024 bytes, 256 colours of 4 bytes, and becomes a
        // texture one row high.
        if (!ModelDataLocal::ReadArray(file, "Palette", 1024, false, &palette, error)) return false;
        for (std::uint32_t i = 0; i < palette.count; ++i)
            palettes.push_back(Kernel::Graphics::CreateTexture(256, 1, palette.base + i * 1024,
                                                               Kernel::FormatFlag::Palette));
    }

    ModelDataLocal::Array vertices, primitives, objectList;
    // Objects are required, while the other two arrays may be missing. Their counts are then 0,
    // and the range checks below reject records that refer to them.
    if (!ModelDataLocal::ReadArray(file, "Object", 8, true, &objectList, error)) return false;
    if (!ModelDataLocal::ReadArray(file, "Primitive", 20, false, &primitives, error)) return false;
    if (!ModelDataLocal::ReadArray(file, "Vertex", 36, false, &vertices, error)) return false;

    // Checks every object's primitive range and every primitive's vertex range first.
    for (std::uint32_t o = 0; o < objectList.count; ++o) {
        const std::uint32_t n = ModelDataLocal::Read<std::uint32_t>(objectList.base + o * 8);
        const std::uint32_t first = ModelDataLocal::Read<std::uint32_t>(objectList.base + o * 8 + 4);
        // Testing first on its own keeps the subtraction from going below zero. Adding the two
        // could wrap: first 0xFFFFFFFF with n 2 sums to 1 and would pass as a valid range.
        if (first > primitives.count || n > primitives.count - first)
            return ModelDataLocal::Fail(error, "\"Object\" record " + std::to_string(o) + ": primitives " +
                                   std::to_string(first) + "+" + std::to_string(n) + " of " +
                                   std::to_string(primitives.count));
    }
    for (std::uint32_t p = 0; p < primitives.count; ++p) {
        const std::uint8_t* r = primitives.base + p * 20;
        const std::uint8_t type = r[0];
        const std::uint32_t count = ModelDataLocal::Read<std::uint32_t>(r + 12), first = ModelDataLocal::Read<std::uint32_t>(r + 16);
        const std::string where =
            "\"Primitive\" record " + std::to_string(p) + " (byte " + std::to_string(4 + p * 20) + ")";
        if (type > 7) return ModelDataLocal::Fail(error, where + ": type " + std::to_string(type));
        if (r[1] > 3) return ModelDataLocal::Fail(error, where + ": culling " + std::to_string(r[1]));
        // Just triangles have 3 vertices; the other types need 4. The fixed counts let the layout
        // below read in[0] to in[3] and divide by count without further tests.
        const std::uint32_t needed = DrawKind(type) == 2 ? 3 : 4;
        if (count != needed) return ModelDataLocal::Fail(error, where + ": " + std::to_string(count) + " vertices");
        if (first > vertices.count || count > vertices.count - first)
            return ModelDataLocal::Fail(error, where + ": vertices " + std::to_string(first) + "+" + std::to_string(count) +
                                   " of " + std::to_string(vertices.count));
    }

    // Battle stages pull every texture coordinate one texel towards the middle of its primitive,
    // so that neighbouring texture parts do not bleed into each other; the moves add up in the
    // file's vertex array object after object.
    std::vector<Vertex> local(vertices.count);
    if (vertices.count) std::memcpy(local.data(), vertices.base, vertices.count * sizeof(Vertex));
    objects.reserve(objectList.count);
    for (std::uint32_t o = 0; o < objectList.count; ++o) {
        const std::uint32_t n = ModelDataLocal::Read<std::uint32_t>(objectList.base + o * 8);
        const std::uint32_t first = ModelDataLocal::Read<std::uint32_t>(objectList.base + o * 8 + 4);
        if (dataId >= 206 && dataId <= 254 && textureWidth && textureHeight) {
            for (std::uint32_t p = first; p < first + n; ++p) {
                const std::uint8_t* r = primitives.base + p * 20;
                const std::uint32_t count = ModelDataLocal::Read<std::uint32_t>(r + 12), v0 = ModelDataLocal::Read<std::uint32_t>(r + 16);
                float mu = 0, mv = 0;
                // The middle has to be known before a vertex moves, so it takes a loop of its own.
                for (std::uint32_t k = 0; k < count; ++k)
                    mu += local[v0 + k].u, mv += local[v0 + k].v;
                mu /= static_cast<float>(count), mv /= static_cast<float>(count);
                const float W = static_cast<float>(textureWidth), H = static_cast<float>(textureHeight);
                for (std::uint32_t k = 0; k < count; ++k) {
                    Vertex& v = local[v0 + k];
                    // With a width of 256 and the middle at 0.5, a u of 0.25 moves from texel 64
                    // to 65 and a u of 0.75 from 192 to 191. A coordinate exactly on the middle
                    // takes the second branch.
                    v.u = v.u < mu ? (v.u * W + 1) / W : (v.u * W - 1) / W;
                    v.v = v.v < mv ? (v.v * H + 1) / H : (v.v * H - 1) / H;
                }
            }
        }
        Object object;
        for (std::uint32_t p = first; p < first + n;) {
            const std::uint8_t* head = primitives.base + p * 20;
            // Just neighbouring records merge, which keeps the file's order within the object.
            // Bytes 6 and 7 are not compared, and from byte 12 on come the vertex count and first
            // vertex, which say where a primitive is and not how it looks.
            std::uint32_t end = p + 1;
            // A run: equal type, culling, variant, textured, blend, palette and palette row.
            while (end < first + n && std::memcmp(primitives.base + end * 20, head, 6) == 0 &&
                   std::memcmp(primitives.base + end * 20 + 8, head + 8, 4) == 0)
                ++end;
            Primitive batch;
            batch.type = head[0];
            batch.culling = head[1];
            batch.variant = head[2];
            batch.textured = head[3];
            batch.blend = ModelDataLocal::Read<std::int16_t>(head + 4);
            batch.palette = ModelDataLocal::Read<std::uint16_t>(head + 8);
            batch.paletteRow = ModelDataLocal::Read<std::uint16_t>(head + 10);
            const std::uint32_t runs = end - p;
            const bool list = DrawKind(batch.type) == 2;
            // A triangle takes 3 vertices. A quad takes 4, and each join between two quads adds 2,
            // so n quads take 4n + 2(n - 1): 4 for one, 10 for two, 16 for three.
            batch.vertexCount = list ? 3 * runs : 6 * runs - 2;
            batch.buffer = Kernel::Graphics::CreateBuffer(0, batch.vertexCount);
            if (batch.buffer == nullptr && device) return ModelDataLocal::Fail(error, "no vertex buffer");
            auto* out = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
            // Without a device there is no buffer to fill and the loop is skipped, while
            // vertexCount and the shape are still set.
            for (std::uint32_t i = 0; out != nullptr && i < runs; ++i) {
                const std::uint8_t* r = primitives.base + (p + i) * 20;
                const Vertex* in = local.data() + ModelDataLocal::Read<std::uint32_t>(r + 16);
                if (list) {
                    for (int k = 0; k < 3; ++k)
                        *out++ = in[k];
                } else {
                    if (i > 0) *out++ = in[0];
                    for (int k = 0; k < 4; ++k)
                        *out++ = in[k];
                    if (i + 1 < runs) *out++ = in[3];
                }
            }
            if (out != nullptr) Kernel::Graphics::UnlockBufferAddress(batch.buffer);
            // Taken from local after the texel moves, so its coordinates match the buffer at this
            // point. Later edits through EditBuffer do not reach the shape.
            batch.shape =
                ModelDataLocal::ShapeOf(local.data(), primitives.base, p, runs, list, &batch.shapeColour);
            object.batches.push_back(batch);
            p = end;
        }
        objects.push_back(std::move(object));
    }
    drawOrder.resize(objects.size());
    for (std::size_t i = 0; i < drawOrder.size(); ++i)
        drawOrder[i] = static_cast<std::int32_t>(i);
    // Draw indexes this table with a batch's textured flag. One palette in the file is enough to
    // send all textured batches through the paletted setup.
    setups[0] = UntexturedSetup;
    setups[1] = palettes.empty() ? TexturedSetup : PalettedSetup;
    return true;
}

void ModelData::UntexturedSetup(const ModelData&, const Primitive& batch, std::int32_t mode) {
    ModelDataLocal::SetShaderRecorded(ModelDataLocal::SetOf(ModelDataLocal::kUntexturedSets, mode, batch.variant));
}

void ModelData::TexturedSetup(const ModelData& data, const Primitive& batch, std::int32_t mode) {
    ModelDataLocal::SetShaderRecorded(ModelDataLocal::SetOf(ModelDataLocal::kTexturedSets, mode, batch.variant));
    if (data.texture != nullptr) Kernel::Graphics::SetTexture(0, data.texture, 2, 1, 4, 2);
}

void ModelData::PalettedSetup(const ModelData& data, const Primitive& batch, std::int32_t mode) {
    ModelDataLocal::SetShaderRecorded(ModelDataLocal::SetOf(ModelDataLocal::kPalettedSets, mode, batch.variant));
    Kernel::Graphics::SetTexture(0, data.texture, 2, 0, 4, 2);
    // A palette number outside the list is skipped, so the vector is not read past its end.
    if (batch.palette < data.palettes.size())
        Kernel::Graphics::SetTexture(1, data.palettes[batch.palette], 2, 0, 4, 2);
    Draw::SetPaletteRow(batch.paletteRow);
}

void ModelData::Draw(const Kernel::CMatrix& model, std::int32_t mode) {
    // Translates the file's culling value to the render state: 1 and 2 change places, while 0 and
    // 3 both give 0.
    static constexpr std::array<std::int32_t, 4> kCulling{0, 2, 1, 0};
    const Kernel::Graphics::DrawBatch batchLock;
    const bool recorded = Draw::CoverRecord::Recording();
    for (std::int32_t index : drawOrder) {
        // The order can be set from outside, so entries that name no object are passed over here.
        if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) continue;
        Object& object = objects[static_cast<std::size_t>(index)];
        // Hiding an object stops its own batches, but not the model attached to it, which is drawn
        // after this block.
        if (object.hide == 0) {
            // The clip matrix is worked out once per object, and just while covers are being
            // recorded, since nothing else uses it.
            const Kernel::CMatrix toClip =
                recorded ? Draw::CoverRecord::ClipMatrix(object.matrix, model) : Kernel::CMatrix{};
            for (const Primitive& batch : object.batches) {
                // The setup has to run before the draw, and also before the log entry below, which
                // reads back the shader it chose.
                setups[batch.textured ? 1 : 0](*this, batch, mode);
                Draw::SetBlendMode(batch.blend);
                Kernel::Graphics::SetRenderState(10, kCulling[batch.culling & 3]);
                Draw::SetWorld(0, model);
                Draw::SetWorld(1, object.matrix);
                Draw::DrawPrimitives(DrawKind(batch.type), batch.buffer, batch.vertexCount, nullptr, 0, 0);
                if (recorded && DrawKind(batch.type) != 0)
                    Draw::CoverRecord::AddMesh(
                        batch.shape, DrawKind(batch.type) == 3, toClip, batch.textured ? texture : nullptr,
                        ModelDataLocal::Modulated(batch.shapeColour, Draw::ModulateColour()), batch.blend);
                if (ModelDataLocal::g_drawRecords)
                    ModelDataLocal::g_drawRecords->push_back({Draw::GetShader(), DrawKind(batch.type), batch.vertexCount,
                                              static_cast<std::size_t>(index)});
            }
        }
        // The attached model gets the same model matrix, not this object's, so its place within
        // the model comes from the matrices of its own objects.
        if (object.attached) object.attached->Draw(model, mode);
    }
}

void ModelData::ForEachPrimitive(const std::function<void(Primitive&, std::size_t)>& f) {
    for (std::size_t o = 0; o < objects.size(); ++o)
        for (Primitive& b : objects[o].batches)
            f(b, o);
}

// The list is taken as it stands: an object left out is not drawn, and one named twice is drawn
// twice. An empty list asks for ascending order again.
void ModelData::SetDrawOrder(const std::vector<std::int32_t>& order) {
    if (!order.empty()) {
        drawOrder = order;
        return;
    }
    for (std::size_t i = 0; i < drawOrder.size(); ++i)
        drawOrder[i] = static_cast<std::int32_t>(i);
}

void ModelData::EditBuffer(const Primitive& batch, const std::function<void(Vertex*, std::uint32_t)>& f) {
    auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
    // A buffer that cannot be locked, as when there is no device, is left alone and f is not
    // called. Otherwise f may touch the given number of vertices, and the pointer is invalid once
    // it returns.
    if (v == nullptr) return;
    f(v, batch.vertexCount);
    Kernel::Graphics::UnlockBufferAddress(batch.buffer);
}

void ModelData::SetEdgeAll() {
    for (std::size_t o = 0; o < objects.size(); ++o)
        SetEdgeObject(o, true);
}

void ModelData::SetEdgeObject(std::size_t object, bool on) {
    if (object >= objects.size()) return;
    for (const Primitive& b : objects[object].batches) {
        // Untextured vertices have no use for u as a texture coordinate, so it carries the outline
        // mark, 1 for on and 0 for off. In a textured batch the same write would damage the
        // mapping.
        if (b.textured) continue;
        EditBuffer(b, [on](Vertex* v, std::uint32_t n) {
            for (std::uint32_t i = 0; i < n; ++i)
                v[i].u = on ? 1.0f : 0.0f;
        });
    }
}

void ModelData::SetEdgeObjects(const std::vector<std::size_t>& list) {
    for (std::size_t o : list)
        SetEdgeObject(o, true);
}

// Compares the full 32 bits of the colour, alpha included. It adds marks and does not clear those
// on other vertices.
void ModelData::SetEdgeByColor(std::size_t object, std::uint32_t color) {
    if (object >= objects.size()) return;
    for (const Primitive& b : objects[object].batches) {
        if (b.textured) continue;
        EditBuffer(b, [color](Vertex* v, std::uint32_t n) {
            for (std::uint32_t i = 0; i < n; ++i)
                if (v[i].color == color) v[i].u = 1.0f;
        });
    }
}

// The file is a series of 32-bit words: an entry count, then an object word per entry. With bit 31
// set the word marks the whole object; otherwise an item count and batch words follow, where bit
// 31 marks the whole batch and its absence means a vertex count and vertex numbers. The two words
// 1 and 0x80000003 mark all of object 3. Marks made before an error stay in place.
bool ModelData::ApplyEdgeFile(const void* bytes, std::size_t size, std::string_view name) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    std::size_t at = 0;
    const auto word = [&](std::uint32_t* out) {
        // The position moves on just after this test has passed, so it cannot go beyond size and
        // the subtraction cannot wrap.
        if (p == nullptr || size - at < 4 || at > size) return false;
        *out = ModelDataLocal::Read<std::uint32_t>(p + at);
        at += 4;
        return true;
    };
    // For a number out of range the reported byte lies just past the word that held it, because
    // word has already moved on.
    const auto fail = [&](const std::string& what) {
        QX2D::ReportResourceError(name, what + " at byte " + std::to_string(at));
        return false;
    };
    std::uint32_t entries = 0;
    if (!word(&entries)) return fail("no entry count");
    for (std::uint32_t e = 0; e < entries; ++e) {
        std::uint32_t objectWord = 0;
        if (!word(&objectWord)) return fail("cut short");
        const std::size_t object = objectWord & 0x7FFFFFFFu;
        if (object >= objects.size())
            return fail("object " + std::to_string(object) + " of " + std::to_string(objects.size()));
        if (objectWord & 0x80000000u) {
            SetEdgeObject(object, true);
            continue;
        }
        std::uint32_t items = 0;
        if (!word(&items)) return fail("cut short");
        for (std::uint32_t i = 0; i < items; ++i) {
            std::uint32_t batchWord = 0;
            if (!word(&batchWord)) return fail("cut short");
            // Counts merged batches, not the primitives of the model file, so the numbers depend
            // on how Build forms its runs.
            const std::size_t batch = batchWord & 0x7FFFFFFFu;
            const auto& batches = objects[object].batches;
            if (batch >= batches.size())
                return fail("batch " + std::to_string(batch) + " of " + std::to_string(batches.size()));
            if (batchWord & 0x80000000u) {
                EditBuffer(batches[batch], [](Vertex* v, std::uint32_t n) {
                    for (std::uint32_t k = 0; k < n; ++k)
                        v[k].u = 1.0f;
                });
                continue;
            }
            std::uint32_t count = 0;
            if (!word(&count)) return fail("cut short");
            for (std::uint32_t k = 0; k < count; ++k) {
                std::uint32_t vertex = 0;
                if (!word(&vertex)) return fail("cut short");
                // Vertex numbers are positions in the finished buffer, joins included. In a strip
                // of two quads the second one's corners are at 6 to 9, and the last corner of the
                // first is at both 3 and 4.
                if (vertex >= batches[batch].vertexCount)
                    return fail("vertex " + std::to_string(vertex) + " of " +
                                std::to_string(batches[batch].vertexCount));
                EditBuffer(batches[batch], [vertex](Vertex* v, std::uint32_t) { v[vertex].u = 1.0f; });
            }
        }
    }
    return true;
}

void ModelData::ApplyMaterial(Polygon& polygon, const Primitive& batch) const {
    if (batch.textured) polygon.texture = texture;
    if (!palettes.empty()) {
        if (batch.palette < palettes.size()) polygon.paletteTexture = palettes[batch.palette];
        polygon.paletteRow = batch.paletteRow;
    }
}

// Returns one entry per object, hidden ones included, with its matrix and polygons. With whole set
// a batch becomes one polygon; otherwise each triangle or quad becomes its own, ready to be moved
// separately. Batches whose buffer cannot be locked add nothing, so the list can be empty.
std::vector<std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<Polygon>>>>
ModelData::MakePolygons(bool whole) {
    std::vector<std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<Polygon>>>> out;
    for (Object& object : objects) {
        std::vector<std::shared_ptr<Polygon>> list;
        for (const Primitive& batch : object.batches) {
            const std::uint32_t kind = DrawKind(batch.type);
            auto* v = static_cast<const Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
            if (v == nullptr) continue;
            const auto make = [&](std::uint32_t drawKind, std::uint32_t first, std::uint32_t count) {
                auto polygon = std::allocate_shared<Polygon>(QX::Allocator<Polygon>(), drawKind, count);
                polygon->SetVertices(v + first, count);
                ApplyMaterial(*polygon, batch);
                list.push_back(std::move(polygon));
            };
            if (whole) {
                make(kind, 0, batch.vertexCount);
            } else if (kind == 2) {
                for (std::uint32_t i = 0; i + 3 <= batch.vertexCount; i += 3)
                    make(2, i, 3);
            } else if (kind == 3) {
                // Quads start 6 vertices apart, because 2 join vertices follow each one but the
                // last. A buffer of 10 gives quads at 0 and 6, and the test on i + 4 lets the last
                // one in without trailing joins.
                for (std::uint32_t i = 0; i + 4 <= batch.vertexCount; i += 6)
                    make(3, i, 4);
            }
            Kernel::Graphics::UnlockBufferAddress(batch.buffer);
        }
        out.emplace_back(object.matrix, std::move(list));
    }
    return out;
}

} // namespace QX3D
