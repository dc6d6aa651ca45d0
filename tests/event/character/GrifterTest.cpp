// The master grifter Dazizaraz (event 21): his rules as tables with their exact draws, and his
// visits through the real game loop: the hire by a computer and by a person at the keyboard, the
// gift, the refusals and the prank, the return visit's pay-out, a lone player, and the prank's
// follow-up taken by the real square dispatch into the fight with the grifter himself.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/EventWords.h"
#include "event/base/EventWork.h"
#include "event/character/Event_29.h"
#include "event/character/GrifterRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GrifterEvent : public TravellerRules {};

namespace GrifterTestLocal {

using TestSupport::TextIds;
using TestSupport::ArgsOf;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

constexpr int kEvent = 21;
constexpr int kBackground = 23;
constexpr int kKeyboard = 4;
constexpr int kBudget = 12000;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;

std::shared_ptr<Event::Event_29> MakeGrifter() {
    return std::static_pointer_cast<Event::Event_29>(Event::Event_29::Create(kEvent, kBackground, 0));
}

// The first state of a fixed grid whose next draws satisfy wanted.
CRandom::State StateWhere(int draws, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 4000; ++v)
        for (std::int32_t counter = 8; counter < 64; ++counter) {
            const CRandom::State state{v, counter};
            if (wanted(DrawsFrom(state, draws))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

// Every player's pocket and magic empty, no hire, no Homer; the lines type fast.
void Clean() {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::SelectActingPad();
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.cheatTo = -1;
        p.cheatG = 0;
        p.item.fill(0);
        p.n_item = 0;
        p.magic.fill(0);
        p.n_magic = 0;
        p.rank = static_cast<unsigned>(i + 1);
    }
}

// Player 0 acting (a computer, or a person at the keyboard) with money, beside `others` computer
// players.
BoardRecord Board(bool computer, int money, int others = 2) {
    BoardRecord board;
    if (computer) {
        board.Computer();
    } else {
        board.Human(kKeyboard);
    }
    for (int i = 0; i < others; ++i)
        board.Computer();
    board.CurrentPlayer(0).Calendar(3, 2).Seed(11);
    board.Player(0).money = money;
    return board;
}

// ---- Rules ----

TEST_F(GrifterEvent, GrifterFeeIsAnEighthOfTheMoneysAbsoluteValueAndAtLeastOne) {
    struct Case {
        int money;
        int fee;
    };
    for (const Case& c : {Case{0, 1}, Case{7, 1}, Case{-7, 1}, Case{8, 1}, Case{17, 2}, Case{8000, 1000},
                          Case{-800, 100}, Case{999999999, 124999999}, Case{INT_MIN, 268435456}})
        EXPECT_EQ(Event::GrifterFee(c.money), c.fee) << c.money;
}

// With a Homer in anyone's pocket (within its count) the offer comes without a draw; otherwise one
// draw makes the offer unless it divides by 4.
TEST_F(GrifterEvent, GrifterOfferOrGiftByTheHomerScanAndItsDraw) {
    BoardRecord::Scope scope(Board(true, 100));
    Clean();
    struct Case {
        const char* name;
        std::function<void()> pockets;
        int draws;
    };
    const std::vector<Case> cases{
        {"nobody holds one", [] {}, 1},
        {"player 2 holds one in its third slot",
         [] {
             GameWork::PlayerParam& p = GameWork::GetPlayerParam(2);
             p.item = {3, 7, 51};
             p.n_item = 3;
         },
         0},
        {"a Homer past the pocket's count is not held",
         [] {
             GameWork::PlayerParam& p = GameWork::GetPlayerParam(1);
             p.item = {3, 51};
             p.n_item = 1;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        c.pockets();
        for (const bool divisible : {true, false}) {
            const CRandom::State start =
                StateWhere(1, [divisible](const auto& d) { return (d[0] % 4 == 0) == divisible; });
            CRandom::GetInstance()->SetState(start);
            const bool offer = Event::GrifterMakesOffer();
            EXPECT_EQ(TestSupport::Random().counter - start.counter, c.draws);
            EXPECT_EQ(offer, c.draws == 0 || !divisible);
        }
    }
}

TEST_F(GrifterEvent, GrifterComputerAnswersAndTargetRow) {
    for (const std::uint32_t draw : {0u, 1u, 2u, 3u, 4u, 0x7FFFFFFCu, 0x7FFFFFFFu})
        EXPECT_EQ(Event::GrifterCpuRefuses(draw), draw % 4 == 0) << draw;

    // rank, rows, the draw's parity: the row and the draws made.
    struct Case {
        unsigned rank;
        int rows;
        bool odd;
        int row;
        int draws;
    };
    const std::vector<Case> cases{
        {1, 3, false, 0, 1}, {1, 3, true, 1, 1},
        // Two players: one row, the leader's draw is still made and its row kept on the list.
        {1, 1, true, 0, 1}, {1, 1, false, 0, 1},
        {2, 3, true, 0, 0},  {4, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " rows " << c.rows << " odd " << c.odd);
        const CRandom::State start = StateWhere(1, [&c](const auto& d) { return (d[0] % 2 == 1) == c.odd; });
        CRandom::GetInstance()->SetState(start);
        EXPECT_EQ(Event::GrifterCpuTargetRow(c.rank, c.rows), c.row);
        EXPECT_EQ(TestSupport::Random().counter - start.counter, c.draws);
    }
}

TEST_F(GrifterEvent, GrifterTargetsAreTheOtherPlayersInOrder) {
    BoardRecord::Scope scope(Board(true, 100, 3));
    EXPECT_EQ(Event::GrifterTargets(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Event::GrifterTargets(2), (std::vector<int>{0, 1, 3}));
    BoardRecord::Scope alone(Board(true, 100, 0));
    EXPECT_TRUE(Event::GrifterTargets(0).empty());
}

// The prank needs something to lose (an item, a field magic or money above 0) and a draw that
// divides by 3; without anything no draw is made.
TEST_F(GrifterEvent, GrifterPrankConditionAndDraw) {
    struct Case {
        const char* name;
        unsigned items;
        unsigned magic;
        int money;
        int draws;
    };
    const std::vector<Case> cases{
        {"nothing", 0, 0, 0, 0},  {"in debt", 0, 0, -500, 0}, {"an item", 1, 0, 0, 1},
        {"a magic", 0, 2, -9, 1}, {"1 G", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWork::PlayerParam player;
        player.n_item = c.items;
        player.n_magic = c.magic;
        player.p.money = c.money;
        for (const bool divisible : {true, false}) {
            const CRandom::State start =
                StateWhere(1, [divisible](const auto& d) { return (d[0] % 3 == 0) == divisible; });
            CRandom::GetInstance()->SetState(start);
            EXPECT_EQ(Event::GrifterPranks(player), c.draws == 1 && divisible);
            EXPECT_EQ(TestSupport::Random().counter - start.counter, c.draws);
        }
    }
}

TEST_F(GrifterEvent, GrifterReturnVisitAndItsHalvedPayOut) {
    struct Case {
        int cheatTo;
        int cheatG;
        bool visit;
        int gold;
    };
    for (const Case& c : {Case{2, 1001, true, 500}, Case{0, 1, true, 0}, Case{1, 8000, true, 4000},
                          Case{-1, 500, false, 0}, Case{3, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cheatTo << " " << c.cheatG);
        GameWork::PlayerParam player;
        player.cheatTo = c.cheatTo;
        player.cheatG = c.cheatG;
        EXPECT_EQ(Event::GrifterReturnVisit(player), c.visit);
        if (!c.visit) continue;
        EXPECT_EQ(Event::GrifterPayOut(player), c.gold);
        EXPECT_EQ(player.cheatTo, -1);
        EXPECT_EQ(player.cheatG, 0);
    }
}

// ---- Visits through the real game loop ----

using Person = TestSupport::TravellerPerson;

// A computer player takes the offer (3 in 4), pays an eighth of its money and picks its target: the
// leader the first or second listed player by its draw, another player the first with no draw.
// With two players the leader's draw is still made and the only row is picked.
TEST_F(TravellerEvents, GrifterComputerHiresHimAgainstItsDrawnTarget) {
    struct Case {
        const char* name;
        int others;
        unsigned rank;
        bool odd;
        int target;
        int draws;
    };
    const std::vector<Case> cases{
        {"leader, even draw", 2, 1, false, 1, 3},
        {"leader, odd draw", 2, 1, true, 2, 3},
        {"not the leader", 2, 3, true, 1, 2},
        {"leader of two, odd draw", 1, 1, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(3, [&c](const auto& d) {
            return d[0] % 4 != 0 && d[1] % 4 != 0 && (c.rank != 1 || (d[2] % 2 == 1) == c.odd);
        });
        auto grifter = MakeGrifter();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 8005, c.others), grifter,
            [&] {
                Clean();
                GameWork::GetPlayerParam(0).rank = c.rank;
                GameWork::GetPlayerParam(1).rank = c.rank == 1 ? 2 : 1;
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        const GameWork::PlayerParam& client = GameWork::GetPlayerParam(0);
        EXPECT_EQ(draws->Draws(), c.draws) << "the offer, the answer and the leader's row";
        EXPECT_EQ(client.cheatTo, c.target);
        EXPECT_EQ(grifter->GetTarget(), c.target);
        EXPECT_EQ(client.p.money, 8005 - 1000);
        EXPECT_EQ(client.cheatG, 0);
        EXPECT_EQ(TextIds(messages), (std::vector<int>{1974, 1958, 1976, 1970, 1973, 1971}));
        EXPECT_EQ(ArgsOf(messages, 1976), (std::vector<std::string>{"1000"}));
        EXPECT_EQ(grifter->GetFee(), 1000);
        EXPECT_EQ(ArgsOf(messages, 1971),
                  (std::vector<std::string>{GameWork::GetPlayerParam(c.target).p.name}));
        EXPECT_EQ(Game::AutoChoicePending, 0) << "the preset went with the wait";
        EXPECT_EQ(grifter->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

// A person answers on the keyboard: the window lists the others in player order; a cancel waits
// again; only the offer's draw is made.
TEST_F(TravellerEvents, GrifterHumanPicksTheTargetOnTheKeyboard) {
    struct Case {
        const char* name;
        std::deque<std::uint32_t> listKeys;
        int target;
    };
    for (const Case& c : {Case{"first row", {kDecide}, 1}, Case{"third row", {kDown, kDown, kDecide}, 3},
                          Case{"cancel, then the second row", {kCancel, kDown, kDecide}, 2}}) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(1, [](const auto& d) { return d[0] % 4 != 0; });
        auto grifter = MakeGrifter();
        Person person{grifter, {true, true}, c.listKeys};
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(false, -80, 3), grifter,
            [&] {
                Clean();
                GameWork::GetPlayerParam(0).p.money = 80;
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
                GameHarness::beforeFrame = [&person] { person.Frame(); };
            },
            {}, kBudget);
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(draws->Draws(), 1);
        EXPECT_EQ(grifter->GetTargetList(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).cheatTo, c.target);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 70);
        EXPECT_TRUE(person.listKeys.empty());
        EXPECT_TRUE(person.answers.empty());
        LeaveBoard();
    }
}

// Nobody holds a Homer and the draw divides by 4: he gives one away, and that is all.
TEST_F(TravellerEvents, GrifterGivesAHungryHomer) {
    const CRandom::State start = StateWhere(1, [](const auto& d) { return d[0] % 4 == 0; });
    auto grifter = MakeGrifter();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    RunEvent(
        Board(true, 3000), grifter,
        [&] {
            Clean();
            CRandom::GetInstance()->SetState(start);
            draws.emplace();
        },
        {}, kBudget);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(draws->Draws(), 1);
    ASSERT_EQ(player.n_item, 1u);
    EXPECT_EQ(player.item[0], 51u);
    EXPECT_EQ(player.p.money, 3000);
    EXPECT_EQ(player.cheatTo, -1);
    const std::vector<int> texts = TextIds(messages);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<int>(texts.begin(), texts.begin() + 3), (std::vector<int>{1974, 1961, 1964}));
    EXPECT_EQ(grifter->FollowUp(), Event::kNoFollowUp);
}

// A computer that refuses, or cannot pay (debt included: the fee is an eighth of its absolute
// value), hears his goodbye; then a player with something to lose may be pranked on a draw
// divisible by 3: he vanishes, stays hidden, nothing is taken and the follow-up is -2. A player
// with nothing to lose is never drawn for.
TEST_F(TravellerEvents, GrifterRefusalsAndThePrank) {
    struct Case {
        const char* name;
        int money;
        std::function<bool(const std::vector<std::uint32_t>&)> draws;
        int drawCount;
        std::vector<int> texts;
        bool prank;
    };
    const std::vector<Case> cases{
        {"refuses and is pranked", 50, [](const auto& d) { return d[0] % 4 && d[1] % 4 == 0 && d[2] % 3 == 0; }, 3,
         {1974, 1958, 1967, 1972}, true},
        {"refuses, no prank", 50, [](const auto& d) { return d[0] % 4 && d[1] % 4 == 0 && d[2] % 3 != 0; }, 3,
         {1974, 1958, 1967}, false},
        {"in debt: says yes to 100 G it cannot pay, nothing to lose",
         -800,
         [](const auto& d) { return d[0] % 4 && d[1] % 4; },
         3,
         {1974, 1958, 1976, 1968},
         false},
        {"broke: 1 G it cannot pay, nothing to lose", 0, [](const auto& d) { return d[0] % 4 && d[1] % 4; }, 3,
         {1974, 1958, 1976, 1968}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(3, c.draws);
        auto grifter = MakeGrifter();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        bool vanished = false, reappeared = false;
        RunEvent(
            Board(true, c.money), grifter,
            [&] {
                Clean();
                GameWork::GetPlayerParam(0).p.money = c.money;
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            [&] {
                const auto figure = grifter->GetObject(40);
                if (grifter->FollowUp() != Event::kWhiteFlashEnd || !figure) return;
                if (figure->GetVisible() == 0) vanished = true;
                else if (vanished) reappeared = true;
            },
            kBudget);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(draws->Draws(), c.drawCount);
        EXPECT_EQ(grifter->FollowUp(), c.prank ? Event::kWhiteFlashEnd : Event::kNoFollowUp);
        EXPECT_EQ(vanished, c.prank);
        EXPECT_FALSE(reappeared) << "he stays gone while the player looks for his things";
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, c.money) << "nothing is taken";
        EXPECT_EQ(GameWork::GetPlayerParam(0).cheatTo, -1);
        EXPECT_EQ(Game::AutoChoicePending, 0) << "no target preset is left for the next list";
        if (c.money < 0) {
            EXPECT_EQ(ArgsOf(messages, 1976), (std::vector<std::string>{"100"}));
        }
        LeaveBoard();
    }
}

// The return visit: the client gets half the swindled money (rounded down), the hire and the
// money are cleared, the victim is named, and nothing is drawn.
TEST_F(TravellerEvents, GrifterReturnVisitPaysHalfTheSwindledMoney) {
    auto grifter = MakeGrifter();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    RunEvent(
        Board(true, 2000), grifter,
        [&] {
            Clean();
            GameWork::GetPlayerParam(0).cheatTo = 2;
            GameWork::GetPlayerParam(0).cheatG = 1001;
            draws.emplace();
        },
        {}, kBudget);
    const GameWork::PlayerParam& client = GameWork::GetPlayerParam(0);
    EXPECT_TRUE(grifter->IsReturnVisit());
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(client.p.money, 2500);
    EXPECT_EQ(client.cheatTo, -1);
    EXPECT_EQ(client.cheatG, 0);
    EXPECT_EQ(TextIds(messages), (std::vector<int>{1975, 1959, 1960, 1963, 1962}));
    EXPECT_EQ(ArgsOf(messages, 1959), (std::vector<std::string>{GameWork::GetPlayerParam(2).p.name}));
    EXPECT_EQ(ArgsOf(messages, 1963), (std::vector<std::string>{"500"}));
    EXPECT_EQ(grifter->GetFee(), 500);
    EXPECT_EQ(grifter->FollowUp(), Event::kNoFollowUp);
    EXPECT_EQ(grifter->GetMusicDuck(), 0) << "the music is up again when he leaves";
}

// Alone on the board there is nobody to swindle: he greets and leaves, with no draw and no gift.
TEST_F(TravellerEvents, GrifterMeetsALonePlayerWithNoOffer) {
    auto grifter = MakeGrifter();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    RunEvent(
        Board(true, 5000, 0), grifter,
        [&] {
            Clean();
            draws.emplace();
        },
        {}, kBudget);
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(TextIds(messages), (std::vector<int>{1974}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 5000);
    EXPECT_EQ(GameWork::GetPlayerParam(0).n_item, 0u);
}

// He walks in from x 208 to 0, two a frame, bobbing within 4 of y 40; then, while he speaks, his
// talking sequences (0, now and then 1) alternate with his silent one (2).
TEST_F(TravellerEvents, GrifterWalksInAndTalksWhileHeSpeaks) {
    const CRandom::State start = StateWhere(1, [](const auto& d) { return d[0] % 4 == 0; });
    auto grifter = MakeGrifter();
    std::set<int> xs, ys, spoken;
    RunEvent(
        Board(true, 100), grifter,
        [&] {
            Clean();
            CRandom::GetInstance()->SetState(start);
        },
        [&] {
            auto* figure = dynamic_cast<QXFramework::S2DObject*>(grifter->GetObject(40).get());
            if (!figure) return;
            if (figure->GetX() != 0) {
                xs.insert(figure->GetX());
                ys.insert(figure->GetY());
            } else if (grifter->GetWaitMode() != 0) {
                spoken.insert(figure->GetSequence());
            }
        },
        kBudget);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(*xs.begin(), 2);
    EXPECT_EQ(*xs.rbegin(), 206);
    EXPECT_EQ(xs.size(), 103u) << "every even x on the way";
    EXPECT_GE(*ys.begin(), 36);
    EXPECT_LE(*ys.rbegin(), 44);
    EXPECT_TRUE(spoken.count(0) && spoken.count(2)) << "talking and silent";
}

// His talking animation is decoration: another C rand() seed ends a hire and a prank with the same
// records and generator.
TEST_F(TravellerEvents, GrifterAnotherRandSeedChangesNothing) {
    for (const bool prank : {false, true}) {
        SCOPED_TRACE(prank);
        const CRandom::State start = StateWhere(3, [prank](const auto& d) {
            return d[0] % 4 != 0 && (d[1] % 4 == 0) == prank && (!prank || d[2] % 3 == 0);
        });
        std::vector<std::array<std::uint8_t, 16>> digests;
        for (const unsigned seed : {1u, 977u}) {
            std::srand(seed);
            RunEvent(
                Board(true, 6400), MakeGrifter(),
                [&] {
                    Clean();
                    CRandom::GetInstance()->SetState(start);
                },
                {}, kBudget);
            EXPECT_EQ(GameWork::GetPlayerParam(0).cheatTo, prank ? -1 : 1);
            digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
            LeaveBoard();
        }
        EXPECT_EQ(digests[0], digests[1]);
    }
}

// A sheet that is not there is reported with its path; he still walks in, talks and is hired.
// (Made for a folder that lacks his sheet.)
TEST_F(TravellerEvents, GrifterMissingSheetIsReportedAndTheHireIsStillMade) {
    const CRandom::State start =
        StateWhere(3, [](const auto& d) { return d[0] % 4 != 0 && d[1] % 4 != 0 && d[2] % 2 == 1; });
    testing::internal::CaptureStderr();
    auto grifter = std::static_pointer_cast<Event::Event_29>(Event::Event_29::Create(13, kBackground, 0));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV21PI/N_O_16.spranm"), std::string::npos) << log;
    RunEvent(
        Board(true, 800), grifter,
        [&] {
            Clean();
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    EXPECT_EQ(GameWork::GetPlayerParam(0).cheatTo, 2);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 700);
}

} // namespace GrifterTestLocal
