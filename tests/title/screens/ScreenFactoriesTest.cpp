// The factories of the level selection, the player count and the rule settings: what each screen
// holds when it is made, and the result word it resets whatever an earlier screen left there.
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/NumSel.h"

#include "title/setup/TotalCoroutine.h"

#include <gtest/gtest.h>

namespace ScreenFactoriesTestLocal {

using Title::TitleGo;

TEST(SetupScreenFactories, LevelSelectionStartsAtTheBeginnerLevel) {
    TitleGo::LvSel::s_result = -1;
    const auto screen = TitleGo::LvSel::Create();
    EXPECT_EQ(TitleGo::LvSel::s_result, 0);
    EXPECT_EQ(screen->GetResumePoint(), 0);
    EXPECT_EQ(screen->GetSelection(), 0);
    for (const auto& panel : screen->GetPanels())
        EXPECT_EQ(panel.steps, 0);
}

TEST(SetupScreenFactories, PlayerCountTakesItsListFromThePlayMode) {
    struct Case {
        int playMode, entries, mode;
    };
    for (const Case c : {Case{0, 7, 0}, Case{1, 8, 1}, Case{-1, 7, 0}}) {
        TitleGo::s_playMode = c.playMode;
        TitleGo::NumSel::s_result = 0;
        const auto screen = TitleGo::NumSel::Create();
        EXPECT_EQ(screen->GetCount(), c.entries) << "play mode " << c.playMode;
        EXPECT_EQ(screen->GetMode(), c.mode);
        EXPECT_EQ(TitleGo::NumSel::s_result, -1);
        for (const auto& mover : screen->GetMovers())
            EXPECT_EQ(mover.duration, 0);
    }
    TitleGo::s_playMode = -1;
}

TEST(SetupScreenFactories, RuleSettingsAreEditableWithoutAnOwner) {
    TitleGo::HiddenTaste::s_result = 1;
    const auto editable = TitleGo::HiddenTaste::Create(nullptr, 0);
    EXPECT_EQ(TitleGo::HiddenTaste::s_result, -1);
    EXPECT_FALSE(editable->IsReadOnly());
    EXPECT_EQ(editable->GetPage(), 0);
    EXPECT_EQ(editable->GetRow(), 0);
    // Nothing is drawn before the screen has made its texts.
    EXPECT_TRUE(editable->TextPlacements().empty());
    class Flow : public TitleGo::TotalCoroutine {
    public:
        Flow() : TotalCoroutine(&status) {}
        bool operator()(QXFramework::Behaviour::Ptr) override { return false; }
        int status = 0;
    } flow;
    EXPECT_TRUE(TitleGo::HiddenTaste::Create(&flow, 1)->IsReadOnly());
}

} // namespace ScreenFactoriesTestLocal
