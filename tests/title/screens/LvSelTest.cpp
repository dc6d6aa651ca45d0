// The level selection in the running game loop: the level it reports on decide and cancel, the
// wrap of its cursor, the visit to the rule settings and back, and the panels' slides.
#include "title/screens/LvSel.h"
#include "title/screens/HiddenTaste.h"

#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "title/screens/SetupScreenFixture.h"

namespace LvSelTestLocal {

using namespace TitleScreensTest;
using Title::TitleGo;

class LevelSelection : public SetupScreens {
protected:
    // Starts the level selection and runs until it waits for the first press.
    void Open() {
        ASSERT_NE(Run([this](ScreenHost& host) { screen = host.StartLvSel(); }), nullptr);
        // True only while the level selection itself is the top coroutine and is choosing. It
        // turns false as soon as another screen runs above it, which is why the test that visits
        // the rule settings swaps it for a while.
        reading = [this] {
            return screen && !Host().GetCoroutines().Empty() && Host().GetCoroutines().Top() == screen &&
                   screen->IsChoosing();
        };
        ASSERT_TRUE(RunUntil(reading)) << "the level selection never took input";
    }
    // A missing sprite gives -9999, which no test expects as a position, so the comparison fails
    // with a readable number instead of dereferencing null.
    int PanelX(int level) {
        auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + level));
        return sprite ? sprite->GetX() : -9999;
    }

    std::shared_ptr<TitleGo::LvSel> screen;
};

TEST_F(LevelSelection, DecidingAtOnceGivesTheBeginnerLevelAndSlidesThePanelsOut) {
    // The result is static and outlives a screen, so -1 is planted here: the 0 found after opening
    // must then have been written by the screen.
    TitleGo::LvSel::s_result = -1;
    Open();
    EXPECT_EQ(TitleGo::LvSel::s_result, 0) << "the screen starts at level 0";
    // The panels have slid in to their places, with the explanation of level 0 under them.
    for (int level = 0; level < 3; ++level) {
        auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + level));
        ASSERT_NE(sprite, nullptr);
        // Panels stand 40 apart: y is -56, -16 and 24. Window level + 1 belongs to the panel; for
        // level 2 its y is (3 * 24 + 288) / 3 = 120.
        EXPECT_EQ(sprite->GetY(), 40 * level - 56);
        // Window positions read back in layout units (a third of the screen's).
        EXPECT_EQ(QXFramework::Behaviour::WindowGetPosition(level + 1)[1], (3 * (40 * level - 56) + 288) / 3);
    }
    EXPECT_TRUE(Showing(4114));

    Press({kDecide});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(TitleGo::LvSel::s_result, 0);
    EXPECT_EQ(Count(57), 1);
    EXPECT_EQ(Count(56), 0);
    // Deciding sends the panels out sideways to x -512, whereas cancelling lifts them by 240 and
    // leaves x alone.
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(PanelX(level), -512) << "panel " << level;
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(11));
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function) << "the panel motion is taken down";
}

TEST_F(LevelSelection, TheCursorWrapsAndEveryMoveWritesTheResult) {
    Open();
    Press({kUp});
    ASSERT_TRUE(RunPresses());
    EXPECT_EQ(TitleGo::LvSel::s_result, 2);
    EXPECT_EQ(screen->GetSelection(), 2);
    EXPECT_EQ(Count(56), 1);
    EXPECT_TRUE(Showing(4116));
    EXPECT_EQ(std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(4))->GetY(), 40 * 2 - 72);
    // From level 2 the first press wraps to 0 and the second reaches 1. Each move adds one cursor
    // sound to the earlier one, giving 3.
    Press({kDown, kDown});
    ASSERT_TRUE(RunPresses());
    EXPECT_EQ(TitleGo::LvSel::s_result, 1);
    EXPECT_EQ(Count(56), 3);
    Press({kDecide});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(TitleGo::LvSel::s_result, 1);
}

TEST_F(LevelSelection, CancelReportsMinusOneEvenAfterAMove) {
    Open();
    // The move down has already stored 1 as the result, so the -1 below shows that cancel
    // overwrites it.
    Press({kDown, kCancel});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(TitleGo::LvSel::s_result, -1);
    EXPECT_EQ(Count(58), 1);
    // The panels went up from their places.
    auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetY(), -56 - 240);
}

TEST_F(LevelSelection, TheSecretButtonVisitsTheRuleSettingsAndComesBackToTheSameLevel) {
    Open();
    Press({kDown, kSecret});
    ASSERT_TRUE(RunUntil([this] {
        return std::dynamic_pointer_cast<TitleGo::HiddenTaste>(Host().GetCoroutines().Top()) != nullptr;
    }));
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function) << "no panel motion while the rules are open";
    EXPECT_EQ(PanelX(1), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242))->GetY(), -56 - 240);
    // Taken after the move down has made its own sound, so the later comparison covers just the
    // way back.
    const int cursorSounds = Count(56);

    // Leave the rules with cancel, unchanged.
    auto rules = std::dynamic_pointer_cast<TitleGo::HiddenTaste>(Host().GetCoroutines().Top());
    const auto previous = reading;
    // While the rules are on top the level selection's predicate stays false, so input readiness
    // has to be asked of the rules instead.
    reading = [this, rules] { return Host().GetCoroutines().Top() == rules && rules->IsChoosing(); };
    Press({kCancel});
    // Both halves are needed: the cancel must have been used up, and the level selection must be
    // choosing again. The saved predicate is asked because the current one still looks at the
    // rules.
    ASSERT_TRUE(RunUntil([this, previous] { return PressesDone() && previous(); }));
    reading = previous;
    EXPECT_EQ(Count(56), cursorSounds) << "coming back plays no cursor sound";
    EXPECT_EQ(TitleGo::LvSel::s_result, 1);
    EXPECT_TRUE(QXFramework::Behaviour::DrawHook1.function);
    EXPECT_EQ(std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242))->GetY(), -56);
    EXPECT_TRUE(Showing(4115));
    Press({kDecide});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(TitleGo::LvSel::s_result, 1);
}

} // namespace LvSelTestLocal

namespace LvSelTestLocal {

using namespace TitleScreensTest;
using Title::TitleGo;

class LevelSelectionSlowText : public SetupScreens {};

TEST_F(LevelSelectionSlowText, TheCursorMovesWhileAnExplanationIsStillTyping) {
    GameWork::Est::GetInstance().m_msgSpeed = GameWork::Est::Speed(0);
    std::shared_ptr<TitleGo::LvSel> screen;
    ASSERT_NE(Run([&screen](ScreenHost& host) { screen = host.StartLvSel(); }), nullptr);
    reading = [this, &screen] {
        return screen && Host().GetCoroutines().Top() == screen && screen->IsChoosing();
    };
    ASSERT_TRUE(RunUntil(reading, 1200));
    Press({kDown, kDown});
    // The limit of 6 is the point of the test, against 1200 for opening: both moves must be taken
    // without waiting for the explanation to finish.
    ASSERT_TRUE(RunUntil([this] { return PressesDone() && reading(); }, 6));
    EXPECT_EQ(TitleGo::LvSel::s_result, 2);
    EXPECT_TRUE(Showing(4116));
    // The earlier predicate holds a reference to the local screen pointer, which ends with this
    // body while the fixture's member lives on; replacing it leaves no dangling reference for
    // teardown.
    reading = [] { return false; };
}

} // namespace LvSelTestLocal
