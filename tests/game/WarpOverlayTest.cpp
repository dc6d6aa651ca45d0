// The lit continent of a warp map: the list's rows, the colour table, and the paint into an overlay
// BG's texture, on the null device and on the renderer.
#include "game/board/WarpOverlay.h"

#include "datagen/CellBackgroundWriter.h"
#include "datagen/ChunkWriter.h"
#include "framework/FrameworkFakes.h"
#include "framework/display/BGObject.h"
#include "framework/script/Main.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"
#include "support/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace WarpOverlayTestLocal {

using Game::WarpOverlay;

constexpr std::uint32_t kMarker = 0xFF123456u;

// An overlay whose 16 x 1 picture starts with ten texels of colour table (cell c + 1 for
// continent c) and ends with six marker texels that a paint must keep.
std::shared_ptr<QX2D::BG> Overlay() {
    DataGen::Bytes pixels;
    for (int x = 0; x < 16; ++x)
        DataGen::Append(pixels, x < 10 ? std::uint32_t(0xFF000000u | unsigned(x)) : kMarker);
    const DataGen::Bytes image = DataGen::ImageDescriptor(DataGen::kRgba8, 16, 1, pixels);
    const DataGen::Bytes file =
        DataGen::CellBackground(image, 16, 1, 10, 1, DataGen::kScreenScale, [](int x, int) { return x; });
    return QX2D::BG::CreateFromFile(file.data(), file.size(), false, 0, "WARP_test_01.mpd");
}

std::vector<std::uint32_t> Texels(Kernel::TextureHandle* texture) {
    std::vector<std::uint32_t> texels(16);
    const auto* words = static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, true, true));
    if (words == nullptr) return {};
    std::memcpy(texels.data(), words, texels.size() * sizeof(std::uint32_t));
    Kernel::Graphics::UnlockTextureAddress(texture);
    return texels;
}

// A scene whose BG object 5 shows the overlay, on the given device.
class Scene {
public:
    explicit Scene(TestSupport::Device device) : m_device(device) {
        m_behaviour->SetMain(&m_main);
        m_main.AddBehaviourNow(m_behaviour);
        m_behaviour->AddBGs({Overlay()});
        object = m_behaviour->CreateBGObjectAt(5, 0, -8, 0, 284);
    }
    ~Scene() { m_behaviour->RemoveAllObjects(); }
    Kernel::TextureHandle* Texture() const { return object->GetBG()->GetTexture()->texture; }

private:
    TestSupport::GraphicsDevice m_device;
    QXFramework::Main m_main;

public:
    std::shared_ptr<FwTest::ScriptBehaviour> m_behaviour = FwTest::MakeIdleBehaviour();
    std::shared_ptr<QXFramework::BGObject> object;
};

TEST(WarpOverlay, RowsListTheOpenContinentsWithoutThePlayersOwn) {
    struct Case {
        int count, excluded;
        std::vector<int> rows; // the continent of each row, then -1 past the end
    };
    const Case cases[] = {
        {5, 2, {0, 1, 3, 4}},
        {4, 0, {1, 2, 3}},
        {9, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1, 0, {}},
        {3, -1, {0, 1, 2}}, // no continent of the player's: every open one is listed
    };
    for (const Case& c : cases) {
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(WarpOverlay::ListedContinent(c.count, c.excluded, int(row)), c.rows[row])
                << c.count << " open, without " << c.excluded << ", row " << row;
        EXPECT_EQ(WarpOverlay::ListedContinent(c.count, c.excluded, int(c.rows.size())), -1);
        EXPECT_EQ(WarpOverlay::ListedContinent(c.count, c.excluded, -1), -1);
    }
}

TEST(WarpOverlay, TheTableLightsTheListedContinentAndShadesTheOthers) {
    const WarpOverlay::Words three = WarpOverlay::PaletteWords(3);
    EXPECT_EQ(three[0], 0u);
    for (std::size_t word = 1; word < WarpOverlay::kWords; ++word)
        EXPECT_EQ(three[word], word == 4 ? 0x0000FFFFu : 0xFE000000u) << word;
    const WarpOverlay::Words none = WarpOverlay::PaletteWords(-1);
    EXPECT_EQ(none[0], 0u);
    for (std::size_t word = 1; word < WarpOverlay::kWords; ++word)
        EXPECT_EQ(none[word], 0xFE000000u) << word;
}

// Continent 2 open among five: row 2 is continent 3. The table is painted on the first paint and
// on each cursor move, never while the cursor stays, and the texels after the table stay.
void PaintsOncePerCursorMove(TestSupport::Device device) {
    Scene scene(device);
    ASSERT_TRUE(scene.object);
    int shown = -1;
    EXPECT_TRUE(WarpOverlay::Paint(*scene.m_behaviour, 5, 5, 2, 2, shown));
    EXPECT_EQ(shown, 2);
    std::vector<std::uint32_t> texels = Texels(scene.Texture());
    ASSERT_EQ(texels.size(), 16u);
    const WarpOverlay::Words lit3 = WarpOverlay::PaletteWords(3);
    for (std::size_t i = 0; i < WarpOverlay::kWords; ++i)
        EXPECT_EQ(texels[i], lit3[i]) << i;
    for (std::size_t i = WarpOverlay::kWords; i < texels.size(); ++i)
        EXPECT_EQ(texels[i], kMarker) << i;

    // A stray write while the cursor stays would be undone by the next paint only if it repaints.
    std::uint32_t* words = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(scene.Texture(), false, true));
    ASSERT_NE(words, nullptr);
    words[4] = kMarker;
    Kernel::Graphics::UnlockTextureAddress(scene.Texture());
    EXPECT_FALSE(WarpOverlay::Paint(*scene.m_behaviour, 5, 5, 2, 2, shown));
    EXPECT_EQ(Texels(scene.Texture())[4], kMarker);

    EXPECT_TRUE(WarpOverlay::Paint(*scene.m_behaviour, 5, 5, 2, 0, shown));
    texels = Texels(scene.Texture());
    EXPECT_EQ(texels[1], WarpOverlay::kLit);
    EXPECT_EQ(texels[4], WarpOverlay::kShaded);
    EXPECT_EQ(texels[15], kMarker);
}

TEST(WarpOverlay, PaintsOncePerCursorMoveOnTheNullDevice) {
    PaintsOncePerCursorMove(TestSupport::Device::Null);
}

TEST(WarpOverlay, PaintsOncePerCursorMoveOnTheRenderer) {
    PaintsOncePerCursorMove(TestSupport::Device::Real);
}

TEST(WarpOverlay, AMissingOverlayIsReportedOncePerRowAndNothingIsWritten) {
    Scene scene(TestSupport::Device::Null);
    int shown = -1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WarpOverlay::Paint(*scene.m_behaviour, 4, 5, 2, 1, shown));
    EXPECT_FALSE(WarpOverlay::Paint(*scene.m_behaviour, 4, 5, 2, 1, shown));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("BG object 4"), std::string::npos) << log;
    EXPECT_EQ(log.find("BG object 4"), log.rfind("BG object 4")) << log;
    EXPECT_EQ(shown, 1);
    // A texture that cannot hold the table is refused.
    Kernel::TextureHandle small;
    small.sizeCode = 8;
    small.width = 3;
    small.height = 3;
    std::string error;
    EXPECT_FALSE(WarpOverlay::WriteWords(&small, WarpOverlay::PaletteWords(0), &error));
    EXPECT_NE(error.find("too small"), std::string::npos) << error;
}

} // namespace WarpOverlayTestLocal
