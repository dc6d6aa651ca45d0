// Board event runs through the real game loop: the follow-ups, the chain, the village square's
// redirection, the duel's presentation, game-flag bit 0x20 and files that are missing.
#include "event/EventFixture.h"
#include "event/EventWords.h"

#include "event/manager/EventManager.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoMakers.h"
#include "game/script/CoReadOverlay.h"
#include "graphics/scene/NetIcon.h"
#include "framework/object/FlashObject.h"

#include <stdexcept>

namespace EventRunTestLocal {

using EventTest::DummyEvent;

constexpr int kStatusController = 29;
constexpr int kPlainSquare = 20; // a character event here takes background 23
constexpr int kPlainSquareBackground = 23;

class EventRun : public EventFixture {};

void StandOn(int squareKind) {
    Game::CurrentSquareKind = squareKind;
}

TEST_F(EventRun, FollowUpsEndTheRunAsTheyAsk) {
    // Every run fades to black before its event; the end adds the white flash or not.
    struct Row {
        Event::EventNo followUp;
        std::int32_t last;
        bool whiteFlash;
        bool boardHook;
    };
    const Row rows[] = {
        {-1, -1, false, true},  {-4, -4, false, true},   {-2, -2, true, false},
        {-3, -3, true, false}, {-5, -1, false, true}, {-7, -7, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.followUp);
        trace.clear();
        std::vector<int> overlays;
        Game::Maker<Game::Makers::Ptr<Game::CoReadOverlay>(int)>::Scope overlay(
            Game::Makers::readOverlay, [&overlays, f = Game::Makers::readOverlay.Get()](int map) {
                overlays.push_back(map);
                return f(map);
            });
        Bind(14, Script{row.followUp});
        // -5 plays the whole UFO scene before the run ends, its closing line answered by the
        // acting computer player.
        const Outcome out = Run(
            14,
            [] {
                StandOn(kPlainSquare);
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                Game::SelectActingPad();
            },
            row.followUp == -5 ? 3000 : 600);
        EXPECT_EQ(trace, std::vector<std::string>{"14:23+flag"});
        EXPECT_EQ(out.lastFollowUp, row.last);
        EXPECT_TRUE(out.blackFade);
        EXPECT_EQ(out.whiteFlash, row.whiteFlash);
        EXPECT_FALSE(out.hook0);
        EXPECT_EQ(out.hook1, row.boardHook);
        EXPECT_EQ(overlays, row.followUp == -5 ? std::vector<int>{0} : std::vector<int>{});
        entries.clear();
        LeaveBoard();
    }
}

TEST_F(EventRun, WeeklyAgainAsksTheChooserOnceMore) {
    // The chooser writes the season before anything else; with a weekly state running it chooses
    // nothing, without a draw.
    Bind(14, Script{Event::kWeeklyAgain});
    const Outcome out = Run(14, [] {
        StandOn(kPlainSquare);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.week = 8;
        turn.day = 3;
        turn.season = 0;
        turn.w_event = 1;
    });
    EXPECT_EQ(GameWork::World().turn.season, 2);
    EXPECT_EQ(trace, std::vector<std::string>{"14:23+flag"});
    EXPECT_EQ(out.lastFollowUp, -1);
    EXPECT_EQ(out.draws, 0);
    EXPECT_TRUE(out.hook1);
}

TEST_F(EventRun, WithNoEventChosenEndsWithoutFadeAndKeepsTheBoardHook) {
    // A player operated by another never gets a landing event.
    const Outcome out = Run(12, [] { GameWork::GetPlayerParam(0).p.status[kStatusController] = 1; });
    EXPECT_EQ(out.lastFollowUp, 0);
    EXPECT_FALSE(out.blackFade);
    EXPECT_FALSE(out.whiteFlash);
    EXPECT_FALSE(out.hook0);
    EXPECT_TRUE(out.hook1);
    EXPECT_EQ(out.draws, 0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventRun, ChainKeepsTheFirstEventsBackground) {
    Bind(13, Script{15});
    Bind(15, Script{29, 3});
    Bind(29, Script{-1});
    const Outcome out = Run(13, [] { StandOn(kPlainSquare); });
    const std::string bg = ":" + std::to_string(kPlainSquareBackground) + "+flag";
    EXPECT_EQ(trace, (std::vector<std::string>{"13" + bg, "15" + bg, "29" + bg}));
    EXPECT_EQ(out.lastFollowUp, -1);
    EXPECT_TRUE(out.hook1);
    EXPECT_EQ(out.flag20After, out.flag20Before);
    EXPECT_EQ(out.draws, 0);
}

TEST_F(EventRun, RequestForSixOnAVillageSquareRunsFiveThenSix) {
    // Event 5 hands back what the manager left in nextEventNo.
    std::vector<int> nextSeen;
    Bind(5, Script{6, 1, [&nextSeen](DummyEvent&) { nextSeen.push_back(Event::Work.nextEventNo); }});
    Bind(6, Script{-1});
    Run(6, [] { StandOn(125); });
    EXPECT_EQ(trace, (std::vector<std::string>{"5:0+flag", "6:0+flag"}));
    EXPECT_EQ(nextSeen, std::vector<int>{6});

    // Elsewhere event 6 runs alone.
    LeaveBoard();
    trace.clear();
    Run(6, [] { StandOn(kPlainSquare); });
    EXPECT_EQ(trace, std::vector<std::string>{"6:0+flag"});
}

TEST_F(EventRun, DuelStartsOnItsBackgroundAndEndsWithTheWhiteFlash) {
    Bind(33, Script{-1});
    Outcome out = Run(33, [] { StandOn(kPlainSquare); });
    EXPECT_EQ(trace, std::vector<std::string>{"33:40+flag"});
    EXPECT_TRUE(out.whiteFlash);
    EXPECT_FALSE(out.hook1);
    EXPECT_EQ(out.lastFollowUp, -1);

    LeaveBoard();
    trace.clear();
    out = Run(33, [] {
        StandOn(kPlainSquare);
        Event::EventBattleRequest = 1;
    });
    Event::EventBattleRequest = 0;
    EXPECT_EQ(trace, std::vector<std::string>{"33:41+flag"});
    EXPECT_FALSE(out.whiteFlash);
    EXPECT_TRUE(out.hook1);
}

TEST_F(EventRun, RequestWordsAndMusicRollAreSetForTheEvent) {
    std::vector<int> seen;
    Bind(29, Script{-1, 1, [&seen](DummyEvent&) {
                        seen = {Event::Work.notRequest29, Event::Work.notRequest39, Event::Work.nextEventNo};
                    }});
    Run(29, [] {
        StandOn(kPlainSquare);
        Event::Work.nextEventNo = 4;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(trace, std::vector<std::string>{"29:23+flag"});

    // Event 32 draws once for its music, on every machine.
    LeaveBoard();
    Bind(32, Script{-1});
    const Outcome out = Run(32, [] { StandOn(kPlainSquare); });
    EXPECT_EQ(out.draws, 1);
}

TEST_F(EventRun, MarksTheOperatingPlayerOnTheTurnIcon) {
    // The acting player is operated by player 1: player 1's mark goes up as the event starts.
    std::uint32_t mask = 0;
    Bind(14, Script{-1, 1, [&mask](DummyEvent&) { mask = QX2D::NetIcon::TurnMask; }});
    Run(14, [] {
        StandOn(kPlainSquare);
        QX2D::NetIcon::ClearTurnMarks();
        GameWork::GetPlayerParam(0).p.status[kStatusController] = 1;
    });
    EXPECT_EQ(mask, 1u << 1);
    QX2D::NetIcon::ClearTurnMarks();
}

TEST_F(EventRun, LeavesTheInputFlagAsItWasAfterEveryEnd) {
    for (const Event::EventNo followUp : {-1, -2, 14}) {
        SCOPED_TRACE(followUp);
        trace.clear();
        Bind(13, Script{followUp});
        Bind(14, Script{-1});
        const Outcome out = Run(13, [] {
            StandOn(kPlainSquare);
            Game::ResetGameFlags();
        });
        EXPECT_FALSE(out.flag20Before);
        EXPECT_FALSE(out.flag20After);
        ASSERT_FALSE(trace.empty());
        for (const std::string& line : trace)
            EXPECT_NE(line.find("+flag"), std::string::npos) << line;
        entries.clear();
        LeaveBoard();
    }
}

TEST_F(EventRun, MissingFilesAreReportedAndTheRunEnds) {
    const std::string missing = "/Event/EV/EV22PI/NOTHERE.spranm";
    // A sheet that is not there: the event runs without it, the path is reported.
    Bind(14, Script{-1, 1, nullptr, [missing](DummyEvent& e) {
                        e.LoadSpriteAnimes({std::kstring(std::string_view(missing))});
                    }});
    testing::internal::CaptureStderr();
    Outcome out = Run(14, [] { StandOn(kPlainSquare); });
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(missing), std::string::npos) << log;
    EXPECT_EQ(trace, std::vector<std::string>{"14:23+flag"});
    EXPECT_EQ(out.lastFollowUp, -1);

    // An event that cannot be made at all (first or chained): reported, and the run ends as -1.
    for (const int first : {15, 16}) {
        SCOPED_TRACE(first);
        LeaveBoard();
        entries.clear();
        trace.clear();
        entries.push_back(std::make_unique<EntryScope>(
            Event::EventFactoryTable[15], [](int, int, int) -> std::shared_ptr<Event::EventBehaviour> {
                throw std::runtime_error("/Event/EV/EV23PI/I_DAMAGED.mpd: damaged");
            }));
        Bind(16, Script{15});
        testing::internal::CaptureStderr();
        out = Run(first, [] { StandOn(kPlainSquare); });
        log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("I_DAMAGED.mpd"), std::string::npos) << log;
        EXPECT_EQ(out.lastFollowUp, -1);
        EXPECT_TRUE(out.blackFade);
        EXPECT_TRUE(out.hook1);
        EXPECT_EQ(out.flag20After, out.flag20Before);
    }
}

// The shipped events through the manager: a request for 6 on a village square runs the real
// freed-village event, which hands the village over and chains to 6; a week start of a season week
// runs the real season event, whose -6 asks the weekly chooser again.
TEST_F(EventRun, TheShippedFreedVillageAndSeasonEventsRunThroughTheManager) {
    constexpr int kVillageSquare = 125; // village 5
    Bind(6, Script{-1});
    std::int64_t moneyBefore = 0;
    Run(
        6,
        [&moneyBefore] {
            StandOn(kVillageSquare);
            GameWork::VILLAGE& village = GameWork::World().villages[5];
            village.owner = 4;
            village.total = 1200;
            village.trs = -1;
            moneyBefore = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p.money;
            // The acting computer player's pad, as its turn points it.
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            Game::SelectActingPad();
        },
        4000);
    EXPECT_EQ(trace, std::vector<std::string>{"6:0+flag"}) << "event 5 chains to 6";
    const int player = GameWork::World().currentPlayer;
    EXPECT_EQ(int(GameWork::World().villages[5].owner), player);
    EXPECT_EQ(GameWork::World().villages[5].total, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(player).p.money, moneyBefore + 1200);

    LeaveBoard();
    std::vector<int> made;
    entries.push_back(std::make_unique<EntryScope>(
        Event::EventFactoryTable[2], [&made, real = Event::EventFactoryTable[2].Get()](int n, int bg, int extra) {
            made.push_back(n);
            return real(n, bg, extra);
        }));
    const Outcome out = Run(
        34,
        [] {
            GameWork::World().turn.week = 4;
            GameWork::World().turn.day = 0;
            GameWork::World().currentPlayer = 0;
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
        },
        4000);
    EXPECT_EQ(made, std::vector<int>{2}) << "the summer event of week 4";
    EXPECT_EQ(GameWork::World().turn.season, 1);
    EXPECT_LT(out.lastFollowUp, 0);
}

} // namespace EventRunTestLocal
