#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoMakers.h"
#include "net/SyncGamepad.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "support/InstantFileIO.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <functional>

namespace RankingEventTestLocal {

// The ranking event as factory entry 0, run from the board of the fixture's computer-only game.
class RankingEventTest : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        entries.push_back(
            std::make_unique<EntryScope>(Event::EventFactoryTable[0], &Event::Event_Rank::Create));
    }
};

TEST_F(RankingEventTest, ComputerOnlyWeekEndRecordsTheWeekAndPassesItsPagesAlone) {
    const Outcome outcome = Run(
        0,
        [] {
            GameWork::World().turn.week = 3;
            GameWork::World().turn.story = 1;
            GameWork::World().graph[0][1] = 50;
            GameWork::World().graph[1][1] = 10;
            GameWork::PlayerVector()[0].m_param.total = 20;
            GameWork::PlayerVector()[1].m_param.total = 40;
        },
        1200);
    EXPECT_EQ(outcome.draws, 0);
    EXPECT_EQ(GameWork::World().graph[0][2], 20);
    EXPECT_EQ(GameWork::World().graph[1][2], 40);
    EXPECT_EQ(GameWork::World().graph[0][1], 50) << "the second ranking keeps the history";
    EXPECT_EQ(Event::RankWork.orders.current[0], 1);
    EXPECT_TRUE(Event::RankWork.orders.Moved(0));
    EXPECT_FALSE(Event::RankWork.finalRanking);
}

// A person at the keyboard presses `button` every other frame while window `slot` is open.
struct KeyboardPlan {
    int slot;
    std::uint32_t button;
};

class RankingHumanTest : public RankingEventTest {
protected:
    static constexpr int kKeyboard = 4;

    void SetUp() override {
        RankingEventTest::SetUp();
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(1));
    }

    // Runs event 0 from the board while the keyboard follows the plan; true when the run ended.
    // atStart runs on the board just before the event starts.
    bool RunWithKeys(const std::vector<KeyboardPlan>& plan, const std::function<void()>& atStart = {}) {
        return RunWithChooser(
            [&plan]() -> std::uint32_t {
                for (const KeyboardPlan& step : plan) {
                    if (QXFramework::Behaviour::IsWindowOpen(step.slot)) return step.button;
                }
                return 0;
            },
            atStart);
    }

    // The same with the key of each pressing frame chosen by `choose` (0 = none).
    bool RunWithChooser(const std::function<std::uint32_t()>& choose, const std::function<void()>& atStart = {}) {
        auto scene = TestSupport::BoardScene::Steps({
            [&atStart](TestSupport::BoardScene& s) {
                if (atStart) atStart();
                s.RunEvent(0);
            },
        });
        if (!Enter(scene)) return false;
        int frame = 0;
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
                w = Gamepad::Words{};
                if (++frame % 2 == 0) w.hold = w.trigger = w.repeat = choose();
                return scene->Finished();
            },
            3000, "the ranking with a person at the keyboard");
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        return ended;
    }
};

TEST_F(RankingHumanTest, OfflineWeekEndWaitsForTheKeyboardAndOffersTheSaveScreen) {
    std::vector<int> saveModes;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope saveScreen(Game::Makers::fileIO, [&](int mode) {
        saveModes.push_back(mode);
        return std::make_shared<TestSupport::InstantFileIO>(mode);
    });
    // Switch on the net-worth page (window 1), save on the history page (window 5).
    ASSERT_TRUE(RunWithKeys({{5, 0x40}, {1, 0x10}}));
    EXPECT_EQ(saveModes, std::vector<int>{0});
}

// The week end runs the ranking with the last player operating. A computer there whose automatic
// input is still on does not make the human in the first seat a computer: the pages wait for the
// human and the save screen is on offer.
TEST_F(RankingHumanTest, TheAutomaticInputOfTheOperatingComputerLeavesTheHumanInTheFirstSeatAHuman) {
    std::vector<int> saveModes;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope saveScreen(Game::Makers::fileIO, [&](int mode) {
        saveModes.push_back(mode);
        return std::make_shared<TestSupport::InstantFileIO>(mode);
    });
    struct OperatorReset {
        ~OperatorReset() { net::SyncGamepadInstance().SetOperatingPlayer(-1); }
    } operatorReset;
    TestSupport::ScopedValue<std::int32_t> automatic{Game::AutoInputFlag, 0};
    // The turn loop has put the current player back to the first seat and made the last player
    // the operating one; the last computer's automatic input is still on.
    ASSERT_TRUE(RunWithKeys({{5, 0x40}, {1, 0x10}}, [] {
        net::SyncGamepadInstance().SetOperatingPlayer(1);
        GameWork::World().currentPlayer = 0;
        Game::AutoInputFlag = 1;
    }));
    EXPECT_EQ(saveModes, std::vector<int>{0});
}

// Backing out of the save screen shows the history page again; a save that is done ends the
// ranking.
TEST_F(RankingHumanTest, BackingOutOfTheSaveScreenShowsTheHistoryPageAgain) {
    std::vector<int> results{0, 1};
    std::size_t screens = 0;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope saveScreen(Game::Makers::fileIO, [&](int mode) {
        const int result = screens < results.size() ? results[screens] : 1;
        ++screens;
        return std::make_shared<TestSupport::InstantFileIO>(mode, result);
    });
    int historyVisits = 0;
    bool onHistory = false;
    ASSERT_TRUE(RunWithChooser([&]() -> std::uint32_t {
        const bool history = QXFramework::Behaviour::IsWindowOpen(5);
        if (history && !onHistory) ++historyVisits;
        onHistory = history;
        if (history) return 0x40;
        if (QXFramework::Behaviour::IsWindowOpen(1)) return 0x10;
        return 0;
    }));
    EXPECT_EQ(screens, 2u);
    EXPECT_EQ(historyVisits, 2);
}

TEST_F(RankingHumanTest, LeavingFromTheHistoryPageOpensNoSaveScreen) {
    int saves = 0;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope saveScreen(Game::Makers::fileIO, [&](int mode) {
        ++saves;
        return std::make_shared<TestSupport::InstantFileIO>(mode);
    });
    ASSERT_TRUE(RunWithKeys({{5, 0x20}, {1, 0x10}}));
    EXPECT_EQ(saves, 0);
}

TEST_F(RankingHumanTest, FinalRankingWaitsForKeysAndFoldsTheGameIntoTheRecords) {
    int saves = 0;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope saveScreen(Game::Makers::fileIO, [&](int mode) {
        ++saves;
        return std::make_shared<TestSupport::InstantFileIO>(mode);
    });
    UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(-1));
    // Save is not on offer: the press is ignored and leave ends the pages.
    ASSERT_TRUE(RunWithKeys({{5, 0x60}, {1, 0x10}}));
    EXPECT_TRUE(Event::RankWork.finalRanking);
    EXPECT_EQ(saves, 0);
    EXPECT_GE(Event::Event_Rank::TallyResult, 0);
}

TEST_F(RankingHumanTest, FinalRankingSwitchShowsTheCategoryAndEveryStatusPageBeforeTheNetWorthAgain) {
    UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(-1));
    // History: switch the first time, leave the second. Pages: next until they close.
    int historyVisits = 0;
    bool onHistory = false;
    int pagePresses = 0;
    ASSERT_TRUE(RunWithChooser([&]() -> std::uint32_t {
        const bool history = QXFramework::Behaviour::IsWindowOpen(5);
        if (history && !onHistory) ++historyVisits;
        onHistory = history;
        if (history) return historyVisits == 1 ? 0x10 : 0x20;
        if (QXFramework::Behaviour::IsWindowOpen(6) && !QXFramework::Behaviour::IsWindowOpen(1)) {
            ++pagePresses;
            return 0x10;
        }
        if (QXFramework::Behaviour::IsWindowOpen(1)) return 0x10;
        return 0;
    }));
    EXPECT_EQ(historyVisits, 2);
    // The category page and one status page per player each take a press (a press may repeat
    // while the window is open, so at least three).
    EXPECT_GE(pagePresses, 3);
}

} // namespace RankingEventTestLocal
