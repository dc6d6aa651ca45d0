// The rule settings in the running game loop: what it reads from the rules record, what it writes
// back and when, the keep-changes question, the reset button, the read-only screen of a group
// member and its closing when the member's game starts, and where its texts are drawn.
#include "title/screens/HiddenTaste.h"

#include "foundation/records/Pev.h"
#include "framework/display/S2DObject.h"
#include "title/screens/SetupScreenFixture.h"
#include "title/setup/TotalCoroutine.h"

namespace HiddenTasteTestLocal {

using namespace TitleScreensTest;
using Title::TitleGo;
namespace R = Title::RuleTable;

// A member's flow as the read-only screen sees it.
class MemberFlow : public TitleGo::TotalCoroutine {
public:
    MemberFlow() : TotalCoroutine(&m_status) {}
    bool operator()(QXFramework::Behaviour::Ptr) override { return false; }

private:
    int m_status = 0;
};

class RuleSettings : public SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        m_rules = GameWork::PevInstance();
        GameWork::PevInstance().Reset();
    }
    void TearDown() override {
        GameWork::PevInstance() = m_rules;
        SetupScreens::TearDown();
    }

    // Opens the screen (editable without an owner) and runs until it takes input.
    void Open(TitleGo::TotalCoroutine* owner = nullptr, int continued = 0) {
        ASSERT_NE(Run([this, owner, continued](ScreenHost& host) {
                      screen = owner ? host.StartHiddenTasteView(owner, continued) : host.StartHiddenTaste();
                  }),
                  nullptr);
        reading = [this] {
            return screen && !Host().GetCoroutines().Empty() && Host().GetCoroutines().Top() == screen &&
                   screen->IsChoosing();
        };
        ASSERT_TRUE(RunUntil(reading)) << "the rule settings never took input";
    }
    static GameWork::Pev& Rules() { return GameWork::PevInstance(); }
    // A record with stored values that are none of their rows' choices.
    static void StoreOddValues() {
        Rules().m_WeekEvent = GameWork::Pev::WeekEvent(7);
        Rules().m_LandEvent = GameWork::Pev::LandEvent(7);
        Rules().m_LvUpBonus = GameWork::Pev::LvUpBonus(7);
        Rules().m_TreasureHanded = GameWork::Pev::TreasureHanded(2);
    }

    std::shared_ptr<TitleGo::HiddenTaste> screen;

private:
    GameWork::Pev m_rules;
};

TEST_F(RuleSettings, OddStoredValuesOpenNormalisedAndAConfirmWithoutChangeWritesNothing) {
    StoreOddValues();
    TitleGo::HiddenTaste::s_result = 5;
    Open();
    EXPECT_EQ(TitleGo::HiddenTaste::s_result, -1) << "made with -1";
    EXPECT_EQ(screen->GetValues()[6], 1) << "weekly events 7 opens as Med";
    EXPECT_EQ(screen->GetValues()[5], 0) << "map events 7 opens as Hi";
    EXPECT_EQ(screen->GetValues()[13], 2) << "level-up bonus 7 opens as 6";
    EXPECT_EQ(screen->GetValues()[1], 0) << "treasure 2 opens as No";
    EXPECT_TRUE(Showing(4296)) << "the help of the week limit after the introduction";
    QXFramework::Main& main = *Host().GetMain();
    const std::size_t hooks = main.GetPostDrawHooks().Size();
    EXPECT_GE(hooks, 1u) << "the text drawer is on the end-of-draw list";
    Finish({kDecide});
    EXPECT_EQ(main.GetPostDrawHooks().Size(), hooks - 1);
    EXPECT_EQ(TitleGo::HiddenTaste::s_result, 1);
    EXPECT_EQ(Count(57), 1);
    EXPECT_EQ(int(Rules().m_WeekEvent), 7);
    EXPECT_EQ(int(Rules().m_LandEvent), 7);
    EXPECT_EQ(int(Rules().m_LvUpBonus), 7);
    EXPECT_EQ(int(Rules().m_TreasureHanded), 2);
    // Closing takes its objects and its drawer down.
    EXPECT_EQ(Host().GetObject(421), nullptr);
    EXPECT_EQ(Host().GetObject(422), nullptr);
    ASSERT_NE(Host().GetObject(4), nullptr);
    EXPECT_EQ(Host().GetObject(4)->GetVisible(), 0);
}

TEST_F(RuleSettings, ChangingOneRuleAndConfirmingWritesTheNormalisedValues) {
    StoreOddValues();
    Open();
    // Week limit: left from 0 wraps to 999, right from 999 back to 0, right once more gives 1.
    Do({kLeft});
    EXPECT_EQ(screen->GetValues()[0], 999);
    Do({kRight, kRight});
    EXPECT_EQ(screen->GetValues()[0], 1);
    // Transform limit (row 2): 15 by default.
    Do({kDown, kDown, kLeft});
    EXPECT_EQ(screen->GetRow(), 2);
    EXPECT_EQ(screen->GetValues()[2], 14);
    Finish({kDecide});
    EXPECT_EQ(TitleGo::HiddenTaste::s_result, 1);
    EXPECT_EQ(Rules().m_PlayWeek, 1);
    EXPECT_EQ(Rules().m_DevilDay, 14);
    EXPECT_EQ(int(Rules().m_WeekEvent), 1);
    EXPECT_EQ(int(Rules().m_LandEvent), 0);
    EXPECT_EQ(int(Rules().m_LvUpBonus), 2);
    EXPECT_EQ(int(Rules().m_TreasureHanded), 0);
}

TEST_F(RuleSettings, TheCursorKeepsToLabelledRowsAcrossPages) {
    Open();
    Do({kUp});
    EXPECT_EQ(screen->GetRow(), 2) << "up from row 0 of the first page";
    Do({kDown});
    EXPECT_EQ(screen->GetRow(), 0) << "down from row 2 of the first page";
    Do({kNextPage, kUp});
    EXPECT_EQ(screen->GetPage(), 1);
    EXPECT_EQ(screen->GetRow(), 4);
    EXPECT_TRUE(Showing(4282));
    Do({kPreviousPage});
    EXPECT_EQ(screen->GetPage(), 0);
    EXPECT_EQ(screen->GetRow(), 2) << "row 4 of the second page becomes row 2 of the first";
    EXPECT_EQ(std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(4))->GetY(), 28 * 2 - 92);
    Do({kPreviousPage});
    EXPECT_EQ(screen->GetPage(), 2) << "the pages wrap";
    // A choice row: right from Med wraps through Low to Hi, and its highlight follows.
    Do({kRight});
    EXPECT_EQ(screen->GetValues()[12], 1);
    Do({kRight});
    EXPECT_EQ(screen->GetValues()[12], 0) << "two choices wrap";
    const R::Highlight h = R::HighlightAt(CurrentLanguage, 2, 2, 0);
    auto mark = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(426));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetX(), h.x);
    EXPECT_EQ(mark->GetY(), h.y);
}

TEST_F(RuleSettings, CancelAsksOnlyAfterARealChange) {
    Open();
    // A change undone again: no question.
    Finish({kRight, kLeft, kCancel});
    EXPECT_EQ(TitleGo::HiddenTaste::s_result, 0);
    EXPECT_EQ(Count(58), 1);
    EXPECT_FALSE(Showing(4309));
}

TEST_F(RuleSettings, KeepChangesNoLeavesTheRulesAndYesStoresThem) {
    for (const int answer : {1, 0}) {
        GameWork::PevInstance().Reset();
        Open();
        Answer(answer);
        Finish({kNextPage, kRight, kCancel});
        EXPECT_TRUE(Showing(4309));
        if (answer == 1) {
            EXPECT_EQ(TitleGo::HiddenTaste::s_result, 0);
            EXPECT_EQ(int(Rules().m_LandEvent), int(GameWork::Pev().m_LandEvent));
            EXPECT_EQ(screen->GetValues(), screen->GetOpeningValues()) << "the values go back";
        } else {
            EXPECT_EQ(TitleGo::HiddenTaste::s_result, 1);
            EXPECT_EQ(int(Rules().m_LandEvent), 2);
        }
    }
}

TEST_F(RuleSettings, TheResetButtonPutsBackEveryDefault) {
    Rules().m_PlayWeek = 30;
    Rules().m_Darkness = GameWork::Pev::Darkness(0);
    Open();
    Do({kSecret});
    EXPECT_EQ(screen->GetValues(), R::Defaults());
    Finish({kDecide});
    EXPECT_EQ(Rules().m_PlayWeek, 0);
    EXPECT_EQ(int(Rules().m_Darkness), 2);
}

TEST_F(RuleSettings, AMemberReadsEveryPageButChangesNothing) {
    for (const int continued : {0, 1}) {
        Rules().m_PlayWeek = 12;
        MemberFlow flow;
        Open(&flow, continued);
        EXPECT_TRUE(screen->IsReadOnly());
        EXPECT_FALSE(Showing(4314)) << "no introduction";
        Do({kLeft, kRight, kSecret, kNextPage, kDown});
        EXPECT_EQ(screen->GetValues(), screen->GetOpeningValues());
        EXPECT_EQ(screen->GetPage(), 1);
        EXPECT_EQ(screen->GetRow(), 1);
        Finish({kCancel});
        EXPECT_EQ(TitleGo::HiddenTaste::s_result, 0);

        Open(&flow, continued);
        Finish({kDecide});
        EXPECT_TRUE(Showing(continued ? 4311 : 4310));
        EXPECT_EQ(TitleGo::HiddenTaste::s_result, 0);
        EXPECT_EQ(Rules().m_PlayWeek, 12);
    }
}

TEST_F(RuleSettings, AMemberScreenClosesWhenTheGameStarts) {
    MemberFlow flow;
    Open(&flow, 0);
    Do({kNextPage});
    flow.startSyncReceived = 1;
    ASSERT_TRUE(RunUntil([this] { return Host().returned; }, 2));
    EXPECT_EQ(TitleGo::HiddenTaste::s_result, -1);
    EXPECT_EQ(Rules().m_PlayWeek, GameWork::Pev().m_PlayWeek);
}

TEST_F(RuleSettings, TheDrawerPlacesItsTextsWhereTheLanguageOfTheTextShownPutsThem) {
    Rules().m_PlayWeek = 42;
    for (const int language : {0, 1, 2}) {
        CurrentLanguage = language;
        Open();
        auto at = screen->TextPlacements();
        // Title word, page number, three labels, two brackets and two values on the first page.
        ASSERT_EQ(at.size(), 9u) << "language " << language;
        EXPECT_EQ(at[0].x, 724);
        EXPECT_EQ(at[0].y, 15);
        EXPECT_EQ(at[1].x, 850);
        // The page number stands on the title word's line.
        EXPECT_EQ(at[1].y, 15);
        // The texts hold no Japanese or Chinese rule texts: the English ones shown in their place
        // stand where English puts them.
        EXPECT_EQ(at[2].y, 60);
        EXPECT_EQ(at[4].y, 228);
        EXPECT_EQ(at[5].x, 760);
        EXPECT_EQ(at[6].x, R::ValueTextPosition(1, 0, 42).x);
        EXPECT_EQ(at[6].x, 3 * (230 - 4) + 184);
        EXPECT_EQ(at[8].x, 3 * (238 - 4) + 184) << "15 days";
        Do({kNextPage});
        at = screen->TextPlacements();
        ASSERT_EQ(at.size(), 7u) << "five labels and no first-page texts";
        EXPECT_EQ(at[6].y, 60 + 84 * 4);
        Finish({kDecide});
    }
}

} // namespace HiddenTasteTestLocal
