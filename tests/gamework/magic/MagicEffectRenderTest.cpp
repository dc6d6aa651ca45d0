// The field spells' drawing on the real renderer (Mesa's llvmpipe in CI): the boss magic's quad, the
// line list of drawMode 8 and the one-draw picture of a piece in flight each add one draw call to a
// frame, and the frame they are in shows more than the clear colour. No pixel goldens.
#include "game/BoardModeFixture.h"

#include "framework/display/QuadObject.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "kernel/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace MagicEffectRenderTestLocal {

using GameWork::Magic;
using QXFramework::Behaviour;

class MagicEffectRender : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    void TearDown() override {
        Magic& m = Magic::GetInstance();
        m.drawMode = 0;
        m.lineCount = 0;
        m.castMagic = 0;
        m.poly = nullptr;
    }
    static std::uint64_t DrawsOfNextFrame() {
        const std::uint64_t before = Kernel::Graphics::GetCounters().draws;
        GameHarness::Frame();
        return Kernel::Graphics::GetCounters().draws - before;
    }
};

TEST_F(MagicEffectRender, TheQuadTheLinesAndAPieceSpriteEachDrawOnceAndShowOnTheFrame) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    auto scene = TestSupport::BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    QXFramework::Main* main = scene->GetMain();
    ASSERT_NE(main, nullptr);
    scene->SetDrawHooks([](Behaviour::Ptr owner) { Magic::GetInstance().DrawEffect(std::move(owner)); }, nullptr,
                        nullptr);
    // The piece: a sprite of the Magma set in Main's slot of player 1, hidden until it flies.
    scene->LoadSpriteAnimes({GameWork::Item::EffectPath("EFFECT33_00.spranm")});
    const auto& sets = scene->GetSpriteAnimes();
    ASSERT_TRUE(sets.back());
    auto piece = QXFramework::CreateObject<QXFramework::S2DObject>(sets.back());
    piece->GetPlayer()->Start(0, true);
    piece->SetVisible(0);
    main->AddMainObject(piece, 1, 3);
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
    const std::uint64_t plain = DrawsOfNextFrame();

    Magic& m = Magic::GetInstance();
    m.poly = Magic::MagicPolyObject::Create();
    const float w = float(Kernel::Graphics::ScreenWidth), h = float(Kernel::Graphics::ScreenHeight);
    const float corners[4][2] = {{w / 2 - 100, h / 2 - 100}, {w / 2 + 100, h / 2 - 100}, {w / 2 - 100, h / 2 + 100},
                                 {w / 2 + 100, h / 2 + 100}};
    for (int k = 0; k < 4; ++k) {
        m.poly->vertices[std::size_t(k)].x = corners[k][0];
        m.poly->vertices[std::size_t(k)].y = corners[k][1];
        m.poly->vertices[std::size_t(k)].color = 0xFF2040E0u;
    }
    m.poly->Upload();
    main->AddObject(m.poly, nullptr, 0, 2);
    EXPECT_EQ(DrawsOfNextFrame(), plain + 1) << "the quad";
    EXPECT_TRUE(main->RemoveObject(m.poly));

    m.lineCount = 40;
    for (int k = 0; k < 40; ++k)
        m.lines[std::size_t(k)] = {0x50000000, -200, k - 20, 200, k - 20, 255, 200, 60, 255, 200, 60};
    m.drawMode = 8;
    EXPECT_EQ(DrawsOfNextFrame(), plain + 1) << "the line list";

    m.drawMode = 5;
    m.castMagic = 3;
    m.InitFlyPiece(1);
    m.flyPiece[Magic::kFlyScaleX] = 3 * 4096;
    m.flyPiece[Magic::kFlyScaleY] = 3 * 4096;
    m.flyPiece[Magic::kFlyAngle] = 30 * 4096;
    EXPECT_EQ(DrawsOfNextFrame(), plain + 1) << "the piece, through its one-draw sprite";

    // All three in one frame, captured as it is presented.
    main->AddObject(m.poly, nullptr, 0, 2);
    m.drawMode = 8;
    GameHarness::Frame();
    std::vector<std::uint8_t> shown;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&shown, &size);
    EXPECT_EQ(DrawsOfNextFrame(), plain + 2);
    ASSERT_EQ(shown.size(), std::size_t(size.width) * size.height * 4);
    std::size_t other = 0;
    for (std::size_t i = 0; i + 3 < shown.size(); i += 4)
        other += shown[i] != shown[0] || shown[i + 1] != shown[1] || shown[i + 2] != shown[2];
    EXPECT_GT(other, std::size_t(100 * 100)) << "the frame is not the clear colour alone";
    main->RemoveObject(m.poly);
}

} // namespace MagicEffectRenderTestLocal
