/*
 * Checks how a screen fade steps its colour and how a mode switch is timed around it. Test modes
 * write their creation, updates and destruction to one shared event list, and the tests read the
 * order and frame of a switch from that list. Frames are stepped by hand through the manager, the
 * current mode and the one shared fade, so both the list and the fade must be reset before each
 * test.
 */
#include "screen/Fade.h"
#include "screen/ModeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ModeManagerTestLocal {

std::vector<std::string> g_events;

class NamedMode : public Mode {
public:
    explicit NamedMode(std::string name) : m_name(std::move(name)) { g_events.push_back("create " + m_name); }
    ~NamedMode() override { g_events.push_back("destroy " + m_name); }
    void Update() override { g_events.push_back("update " + m_name); }

private:
    std::string m_name;
};

ModeManager::Factory Make(const char* name) {
    // The mode is built only when the factory is called, so its "create" event marks the switch
    // and not the request. The lambda keeps just the pointer: the name must outlive it, as a
    // string literal does.
    return [name] { return std::unique_ptr<Utility::Task<>>(new NamedMode(name)); };
}

// One game update and frame end: the switch step, the mode, then the fade.
void Frame(ModeManager& manager) {
    manager.Update();
    // Current() is read after the manager's step, so a mode created in this frame also gets its
    // first update in it.
    if (manager.Current()) manager.Current()->Update();
    Fade::GetInstance().Advance(); // the colour step; there is no screen to draw on
}

class ModeSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        manager = std::make_unique<ModeManager>();
        // The shared fade outlives each test; a one-frame fade advanced once leaves it finished
        // and clear.
        Fade::GetInstance().Start(1, 0, 0);
        Fade::GetInstance().Advance(); // the colour step; there is no screen to draw on
    }
    std::unique_ptr<ModeManager> manager;
};

TEST(FadeColour, SixteenFramesFromClearToBlack) {
    Fade fade;
    fade.Start(16, 0x00000000, 0xFF000000);
    for (int i = 1; i <= 16; ++i) {
        fade.Advance();
        if (i == 8) {
            // Halfway, 255 * 8 / 16 = 127.5, with the fraction dropped.
            EXPECT_EQ(fade.Current() >> 24, 127u);
        }
        if (i < 16) {
            EXPECT_FALSE(fade.IsFinished());
        }
    }
    EXPECT_EQ(fade.Current(), 0xFF000000u);
    EXPECT_TRUE(fade.IsFinished());
    EXPECT_TRUE(fade.Advance()) << "a finished opaque fade keeps covering the screen";
    Fade clear;
    clear.Start(4, 0, 0);
    EXPECT_FALSE(clear.Advance()) << "a fade from clear to clear draws nothing";
}

TEST_F(ModeSwitch, SixteenFramesOutSwitchSixteenFramesIn) {
    manager->Request(Make("A"));
    // Set after the request, for this switch only: the request for B below leaves both lengths
    // alone and still takes sixteen frames.
    manager->m_fadeOutFrames = manager->m_fadeInFrames = 0;
    Frame(*manager);
    EXPECT_EQ(g_events, (std::vector<std::string>{"create A", "update A"}));
    g_events.clear();

    manager->Request(Make("B")); // during frame F
    int frame = 0;
    int switchFrame = -1;
    while (frame < 40) {
        ++frame;
        Frame(*manager);
        if (switchFrame < 0 && !g_events.empty() && g_events.back() == "update B") switchFrame = frame;
    }
    EXPECT_EQ(switchFrame, 17) << "the old mode runs frames 1-16 while the screen darkens";
    // Entries 0-15 are A's sixteen updates, so the slice holds the last of them and the three
    // events of frame 17.
    const std::vector<std::string> around(g_events.begin() + 15, g_events.begin() + 19);
    EXPECT_EQ(around, (std::vector<std::string>{"update A", "destroy A", "create B", "update B"}));
    EXPECT_TRUE(Fade::GetInstance().IsFinished());
    EXPECT_EQ(Fade::GetInstance().Current(), 0x00000000u) << "faded back in by frame 32";
}

TEST_F(ModeSwitch, SecondRequestReplacesTheFirstWithoutCreatingIt) {
    manager->Request(Make("A"));
    manager->m_fadeOutFrames = manager->m_fadeInFrames = 0;
    Frame(*manager);
    manager->Request(Make("B"));
    // Five frames end well inside the sixteen-frame fade-out, so B is still pending when C is
    // requested.
    for (int i = 0; i < 5; ++i) Frame(*manager);
    manager->Request(Make("C"));
    for (int i = 0; i < 40; ++i) Frame(*manager);
    for (const std::string& e : g_events) EXPECT_NE(e, "create B");
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "create C"), 1);
}

TEST_F(ModeSwitch, IsGameMainFollowsTheRegisteredType) {
    EXPECT_FALSE(manager->IsGameMain());
    manager->Request(Make("A"));
    manager->m_fadeOutFrames = manager->m_fadeInFrames = 0;
    Frame(*manager);
    EXPECT_FALSE(manager->IsGameMain());
    ModeManager::s_gameMainType = &typeid(NamedMode);
    EXPECT_TRUE(manager->IsGameMain());
    // The registered type is static and would carry over into later tests.
    ModeManager::s_gameMainType = nullptr;
}

} // namespace ModeManagerTestLocal
