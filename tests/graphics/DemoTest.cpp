// The opening movie mode: the wait before a press counts, the end by press or by the movie's end,
// the switch to the title without fade frames, drawing and the input mode.
#include "kernel/MovieFixture.h"

#include "screen/Fade.h"
#include "foundation/text/GameText.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "graphics/movie/CDemo.h"
#include "graphics/movie/DemoHooks.h"
#include "kernel/movie/Movie.h"

namespace DemoTestLocal {

using Demo::CDemo;

class TitleStandIn : public Mode {
public:
    void Update() override {}
};

class DemoTest : public MovieBench::MovieTest {
protected:
    void SetUp() override {
        MovieTest::SetUp();
        savedLanguage = CurrentLanguage;
        ModeFactories::title = [] { return std::unique_ptr<Utility::Task<>>(new TitleStandIn); };
        ModeManager::GetInstance().m_pending.reset();
        Gamepad::GetInstance().ClearWords(true);
        Demo::DemoHooks hooks;
        hooks.drawFrame = [this](Kernel::TextureHandle* texture, const std::function<void()>& drawQuad) {
            drawnTextures.push_back(texture);
            drawQuad();
        };
        Demo::SetDemoHooks(std::move(hooks));
    }
    void TearDown() override {
        Gamepad::GetInstance().ClearWords(true);
        Gamepad::GetInstance().SetInputMode(0);
        Demo::SetDemoHooks({});
        ModeManager::GetInstance().m_pending.reset();
        ModeFactories::title = nullptr;
        // Leave no screen fade running for the tests that follow.
        Fade::GetInstance().Start(1, 0, 0);
        Fade::GetInstance().Advance();
        CurrentLanguage = savedLanguage;
        Kernel::DestroyMovie();
        MovieTest::TearDown();
    }
    void WriteOpening(const char* name, std::uint32_t frames) {
        DataGen::MovieClipOptions options;
        options.frames = frames;
        WriteFile(name, DataGen::WriteMovieClip(options));
    }

    int savedLanguage = 0;
    std::vector<Kernel::TextureHandle*> drawnTextures;
};

TEST(DemoMovie, FileByLanguage) {
    EXPECT_STREQ(CDemo::MovieFileFor(0), "/Opening.ogv");
    EXPECT_STREQ(CDemo::MovieFileFor(1), "/Opening-en.ogv");
    EXPECT_STREQ(CDemo::MovieFileFor(2), "/Opening-cs.ogv");
    EXPECT_STREQ(CDemo::MovieFileFor(3), "/Opening-ct.ogv");
    EXPECT_STREQ(CDemo::MovieFileFor(4), "/Opening-en.ogv");
    EXPECT_STREQ(CDemo::MovieFileFor(-1), "/Opening-en.ogv");
}

// Decide or cancel held from the start: nothing happens for 30 updates, the 31st ends the movie
// and asks for the title with no fade frames; other buttons never end it.
TEST_F(DemoTest, PressEndsTheMovieOnlyAfterThirtyUpdates) {
    WriteOpening("Opening.ogv", 90);
    CurrentLanguage = 0;
    for (const std::uint32_t buttons : {0x10u, 0x20u, 0x40u}) {
        SCOPED_TRACE(buttons);
        Gamepad& pad = Gamepad::GetInstance();
        pad.SetInputMode(0);
        pad.Slot(3).trigger = buttons; // any pad may end the movie
        auto demo = std::make_unique<CDemo>();
        EXPECT_EQ(pad.GetInputMode(), CDemo::kAllPadsInputMode);
        ASSERT_NE(Kernel::g_Movie, nullptr);
        for (int update = 1; update <= 30; ++update) {
            demo->Update();
            ASSERT_FALSE(ModeManager::GetInstance().IsSwitchPending()) << "update " << update;
        }
        demo->Update();
        ModeManager& manager = ModeManager::GetInstance();
        if (buttons == 0x40) {
            EXPECT_FALSE(manager.IsSwitchPending());
            EXPECT_TRUE(demo->HasMovie());
        } else {
            EXPECT_TRUE(manager.IsSwitchPending());
            EXPECT_EQ(manager.m_fadeOutFrames, 0);
            EXPECT_EQ(manager.m_fadeInFrames, 0);
            EXPECT_EQ(manager.m_fadeColor, 0xFF000000u);
            EXPECT_EQ(Fade::GetInstance().Current(), 0xFF000000u) << "one black frame";
            EXPECT_EQ(Fade::GetInstance().Target(), 0u);
            EXPECT_FALSE(demo->HasMovie());
            EXPECT_EQ(Kernel::g_Movie->OpenCount(), 0u);
        }
        demo.reset();
        EXPECT_EQ(pad.GetInputMode(), 0) << "the input mode before the movie comes back";
        EXPECT_EQ(Kernel::g_Movie, nullptr);
        manager.m_pending.reset();
    }
}

// Played to its end (a language without its own movie plays the English one), drawing each frame
// full size, then the title is asked for.
TEST_F(DemoTest, MovieEndLeadsToTheTitle) {
    WriteOpening("Opening-en.ogv", 8);
    CurrentLanguage = 9;
    auto demo = std::make_unique<CDemo>();
    int updates = 0;
    while (!ModeManager::GetInstance().IsSwitchPending() && updates < 3000) {
        *now += 16667;
        EndFrame();
        demo->Update();
        ++updates;
    }
    ASSERT_TRUE(ModeManager::GetInstance().IsSwitchPending());
    EXPECT_GT(updates, 30);
    EXPECT_FALSE(drawnTextures.empty());
    EXPECT_EQ(drawnTextures.front(), sink->TextureOf(0));
    std::lock_guard lock(sink->mutex);
    ASSERT_EQ(sink->quads.size(), drawnTextures.size());
    const MovieBench::MovieVertex& corner = sink->quads.front()[3];
    EXPECT_EQ(corner.x, 320.0f);
    EXPECT_EQ(corner.y, 180.0f);
    EXPECT_EQ(corner.u, 1.0f);
    EXPECT_EQ(corner.v, 1.0f);
    EXPECT_EQ(corner.colour, 0xFFFFFFFFu);
}

} // namespace DemoTestLocal
