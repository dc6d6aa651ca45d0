// The swooping picture of the boss arrival on the real renderer (Mesa in CI): it is drawn as one
// primitive while Main holds it, and its vertex buffer is freed once it has gone.
#include "game/BoardModeFixture.h"

#include "framework/script/Main.h"
#include "game/story/BsPolyObject.h"
#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/Graphics.h"

#include <gtest/gtest.h>

namespace BossPolyMesaTestLocal {

class BossPolyMesa : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    static std::size_t LiveBuffers() { return Kernel::Graphics::GetObject()->LiveBufferCount(); }
    static std::uint64_t DrawsOfNextFrame() {
        const std::uint64_t before = Kernel::Graphics::GetCounters().draws;
        GameHarness::Frame();
        return Kernel::Graphics::GetCounters().draws - before;
    }
};

TEST_F(BossPolyMesa, TheSwoopingPictureDrawsAndFreesItsBuffer) {
    UseRecord(TestSupport::BoardRecord().Computer());
    auto scene = TestSupport::BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    QXFramework::Main* main = scene->GetMain();
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
    const std::size_t buffers = LiveBuffers();
    const std::uint64_t without = DrawsOfNextFrame();

    {
        auto poly = Game::CoBossIn::BsPolyObject::Create();
        ASSERT_NE(poly->GetVertices(), nullptr);
        EXPECT_EQ(LiveBuffers(), buffers + 1);
        Game::CoBossIn::SetPolyHolder(poly);
        main->AddObject(poly, nullptr, 0, 2);
        Game::CoBossIn::SetPolyFromSprite(*scene);
        // Around the centre of the render target, opaque white.
        const auto& v = poly->vertices;
        EXPECT_EQ(v[0].x, float(Kernel::Graphics::ScreenWidth / 2 - 64));
        EXPECT_EQ(v[3].y, float(Kernel::Graphics::ScreenHeight / 2 + 33));
        EXPECT_EQ(v[1].color, 0xFFFFFFFFu);
        EXPECT_EQ(DrawsOfNextFrame(), without + 1);
        EXPECT_TRUE(main->RemoveObject(poly));
        Game::CoBossIn::SetPolyHolder(nullptr);
    }
    EXPECT_EQ(DrawsOfNextFrame(), without);
    GameHarness::Frame();
    EXPECT_EQ(LiveBuffers(), buffers);
}

} // namespace BossPolyMesaTestLocal
