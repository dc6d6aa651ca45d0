// The bodyguard Zorid (event 13): his prices and the computer's answers as tables, and the scene
// through the real game loop with computer players and with a person at the keyboard: contracts,
// refusals, the grifter's reveal, an enemy acting fighter, a missing sheet, and the same ending
// under another C rand() seed.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/character/CharacterRules.h"
#include "event/character/Event_21.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "framework/display/S2DObject.h"
#include "framework/window/CWindowMessage.h"
#include "game/map/BoardMap.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoCommandKeyWait.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZoridTestLocal {

using TestSupport::TextIds;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

constexpr int kEvent = 13;
constexpr int kBackground = 23;
constexpr int kKeyboard = 4;
// Frames a scene may take: the lines are typed at the normal message speed.
constexpr int kBudget = 12000;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;

std::shared_ptr<Event::Event_21> MakeZorid(int eventNo = kEvent) {
    return std::static_pointer_cast<Event::Event_21>(Event::Event_21::Create(eventNo, kBackground, 0));
}

// Player 0 acting (a computer, or a person at the keyboard) with money in week `week`, beside a
// computer player 1 and a computer player 2.
BoardRecord Board(bool computer, int money, int week = 1) {
    BoardRecord board;
    if (computer) {
        board.Computer();
    } else {
        board.Human(kKeyboard);
    }
    board.Computer().Computer().CurrentPlayer(0).Calendar(week, 2).Seed(7);
    board.Player(0).money = money;
    return board;
}

// Nobody has hired the grifter; player 0's contract has ss days left. The lines type at the fast
// speed (an option of the fixture's game state) and the acting player's pad is the one read.
void NoHirers(int ss) {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::SelectActingPad();
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::GetPlayerParam(i).cheatTo = -1;
        GameWork::GetPlayerParam(i).cheatG = 0;
    }
    GameWork::GetPlayerParam(0).ss = static_cast<signed char>(ss);
}

// The first state of a fixed grid whose next draws (as many as wanted looks at) satisfy it.
CRandom::State StateWhere(int draws, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 2000; ++v)
        for (std::int32_t counter = 8; counter < 64; ++counter) {
            const CRandom::State state{v, counter};
            if (wanted(DrawsFrom(state, draws))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

// The text ids the scene showed, in order.

using Person = TestSupport::TravellerPerson;

using TestSupport::RecordDigest;

TEST_F(TravellerRules, ZoridPricesGrowWithTheWeekAndRowsBuyEightFifteenOrTwentyTwoDays) {
    struct Case {
        int week;
        std::array<int, 3> prices;
    };
    for (const Case& c :
         {Case{1, {1500, 2500, 3000}}, Case{3, {4500, 7500, 9000}}, Case{10, {15000, 25000, 30000}}})
        EXPECT_EQ(Event::ZoridPrices(c.week), c.prices) << "week " << c.week;
    EXPECT_EQ(Event::ZoridContractDays(0), 8);
    EXPECT_EQ(Event::ZoridContractDays(1), 15);
    EXPECT_EQ(Event::ZoridContractDays(2), 22);
}

TEST_F(TravellerRules, ZoridComputerRefusesOnAnOddDrawAndPicksItsRowByTheDrawModThree) {
    struct Case {
        std::uint32_t draw;
        bool refuses;
        int row;
    };
    const std::vector<Case> cases{{0, false, 0}, {1, true, 1},           {2, false, 2},
                                  {3, true, 0},  {0x7FFFFFFDu, true, 2}, {0x7FFFFFFEu, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Event::ZoridCpuRefuses(c.draw), c.refuses) << c.draw;
        EXPECT_EQ(Event::ZoridCpuRow(c.draw), c.row) << c.draw;
    }
}

// A computer player takes the offer on an even draw, buys the row of its second draw and the
// contract replaces the running one, a shorter one too; the grifter's draw follows the payment.
TEST_F(TravellerEvents, ZoridComputerBuysItsDrawnRowAndReplacesARunningContract) {
    constexpr int kWeek = 2;
    constexpr int kMoney = 100000;
    struct Case {
        int row;
        int ssBefore;
        int price;
        int ssAfter;
    };
    for (const Case& c : {Case{0, 22, 3000, 8}, Case{1, 0, 5000, 15}, Case{2, 3, 6000, 22}}) {
        SCOPED_TRACE(c.row);
        const CRandom::State start = StateWhere(
            2, [&c](const std::vector<std::uint32_t>& d) { return d[0] % 2 == 0 && int(d[1] % 3) == c.row; });
        auto zorid = MakeZorid();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, kMoney, kWeek), zorid,
            [&] {
                NoHirers(c.ssBefore);
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        const GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
        EXPECT_EQ(zorid->GetChosen(), c.row);
        EXPECT_EQ(buyer.ss, c.ssAfter);
        EXPECT_EQ(buyer.p.money, kMoney - c.price);
        EXPECT_EQ(buyer.grudge, 0u);
        EXPECT_EQ(draws->Draws(), 3) << "the offer, the row and the grifter";
        EXPECT_EQ(TextIds(messages), (std::vector<int>{1847, 1836, 1849, 1846, 1837}));
        ASSERT_EQ(messages.messages.size(), 5u);
        ASSERT_EQ(messages.messages[3].args.size(), 1u);
        EXPECT_EQ(messages.messages[3].args[0].value, std::to_string(c.price));
        EXPECT_EQ(zorid->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

// A refusal, too little money (debt included) or a computer calling the deal off leaves every record
// as it was; only the computer's answers are drawn.
TEST_F(TravellerEvents, ZoridComputerRefusalTooLittleMoneyAndCallingOffChangeNothing) {
    struct Case {
        const char* name;
        int money;
        std::function<bool(const std::vector<std::uint32_t>&)> draws;
        int drawCount;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {"refused", 100000, [](const auto& d) { return d[0] % 2 == 1; }, 1, {1847, 1836, 1841}},
        {"too little for a week", 1499, [](const auto& d) { return d[0] % 2 == 0; }, 1, {1847, 1836, 1842}},
        {"in debt", -5000, [](const auto& d) { return d[0] % 2 == 0; }, 1, {1847, 1836, 1842}},
        {"cannot pay its row: called off",
         2999,
         [](const auto& d) { return d[0] % 2 == 0 && d[1] % 3 == 2; },
         2,
         {1847, 1836, 1849, 1843, 1841}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(2, c.draws);
        auto zorid = MakeZorid();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        std::array<std::uint8_t, 16> before{};
        RunEvent(
            Board(true, c.money), zorid,
            [&] {
                NoHirers(5);
                GameWork::GetPlayerParam(1).cheatTo = 0;
                CRandom::GetInstance()->SetState(start);
                before = RecordDigest(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(draws->Draws(), c.drawCount);
        EXPECT_EQ(zorid->GetChosen(), -1);
        EXPECT_EQ(GameWork::GetPlayerParam(0).ss, 5);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, c.money);
        EXPECT_EQ(RecordDigest(start), before) << "no record changed";
        LeaveBoard();
    }
}

// A person answers on the keyboard: buys a row; says no; cancels the window; picks a row he cannot
// pay, declines to call it off and picks again (the window opens at its first row); calls it off.
TEST_F(TravellerEvents, ZoridHumanAnswersOnTheKeyboard) {
    struct Case {
        const char* name;
        int money;
        std::deque<bool> answers;
        std::deque<std::uint32_t> listKeys;
        int chosen;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {"buys two weeks", 5000, {true}, {kDown, kDecide}, 1, {1847, 1836, 1849, 1846, 1837}},
        {"says no", 5000, {false}, {}, -1, {1847, 1836, 1841}},
        {"cancels the window", 5000, {true}, {kCancel}, -1, {1847, 1836, 1849, 1841}},
        {"cannot pay three weeks, keeps on and buys two",
         2600,
         {true, false},
         {kDown, kDown, kDecide, kDown, kDecide},
         1,
         {1847, 1836, 1849, 1843, 1849, 1846, 1837}},
        {"cannot pay three weeks and calls it off",
         2600,
         {true, true},
         {kDown, kDown, kDecide},
         -1,
         {1847, 1836, 1849, 1843, 1841}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto zorid = MakeZorid();
        Person person{zorid, c.answers, c.listKeys};
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(false, c.money), zorid,
            [&] {
                NoHirers(20);
                draws.emplace();
                GameHarness::beforeFrame = [&person] { person.Frame(); };
            },
            {}, kBudget);
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(zorid->GetChosen(), c.chosen);
        const bool bought = c.chosen >= 0;
        EXPECT_EQ(GameWork::GetPlayerParam(0).ss, bought ? Event::ZoridContractDays(c.chosen) : 20);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, bought ? c.money - 2500 : c.money);
        // A person's answers draw nothing: only the grifter's draw after a payment.
        EXPECT_EQ(draws->Draws(), bought ? 1 : 0);
        EXPECT_TRUE(person.answers.empty());
        EXPECT_TRUE(person.listKeys.empty());
        LeaveBoard();
    }
}

// After the payment the grifter shows himself when a player hired him against the buyer and the
// draw allows: the hirer is paid, the buyer bears 10 more grudge, the money stays paid and no
// contract is made. Without a hirer the same draw is made and the contract stands.
TEST_F(TravellerEvents, ZoridGrifterRevealKeepsTheMoneyAndMakesNoContract) {
    const CRandom::State start = StateWhere(3, [](const std::vector<std::uint32_t>& d) {
        return d[0] % 2 == 0 && d[1] % 3 == 0 && d[2] % 3 == 0;
    });
    for (const bool hired : {true, false}) {
        SCOPED_TRACE(hired);
        auto zorid = MakeZorid();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 10000), zorid,
            [&] {
                NoHirers(4);
                if (hired) GameWork::GetPlayerParam(2).cheatTo = 0;
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(draws->Draws(), 3);
        EXPECT_EQ(zorid->GetGrifter(), hired ? 1 : 0);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 10000 - 1500);
        EXPECT_EQ(GameWork::GetPlayerParam(0).ss, hired ? 4 : 8);
        EXPECT_EQ(GameWork::GetPlayerParam(0).grudge, hired ? 10u : 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(2).cheatG, hired ? 1500 : 0);
        const std::vector<int> texts = hired ? std::vector<int>{1847, 1836, 1849, 1848, 1838}
                                             : std::vector<int>{1847, 1836, 1849, 1846, 1837};
        EXPECT_EQ(TextIds(messages), texts);
        LeaveBoard();
    }
}

// The float and the grifter's blinks are decoration: another C rand() seed ends with the same
// records and generator, with the contract made and with the grifter's reveal.
TEST_F(TravellerEvents, ZoridAnotherRandSeedChangesNothing) {
    for (const bool reveal : {false, true}) {
        SCOPED_TRACE(reveal);
        const CRandom::State start = StateWhere(3, [reveal](const std::vector<std::uint32_t>& d) {
            return d[0] % 2 == 0 && d[1] % 3 == 1 && (d[2] % 3 == 0) == reveal;
        });
        std::vector<std::array<std::uint8_t, 16>> digests;
        for (const unsigned seed : {1u, 977u}) {
            std::srand(seed);
            RunEvent(
                Board(true, 8000), MakeZorid(),
                [&] {
                    NoHirers(0);
                    GameWork::GetPlayerParam(1).cheatTo = 0;
                    CRandom::GetInstance()->SetState(start);
                },
                {}, kBudget);
            digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
            EXPECT_EQ(GameWork::GetPlayerParam(0).ss, reveal ? 0 : 15);
            EXPECT_EQ(GameWork::GetPlayerParam(1).cheatG, reveal ? 2500 : 0);
            LeaveBoard();
        }
        EXPECT_EQ(digests[0], digests[1]);
    }
}

// An enemy acting fighter has no player record to hold a contract: the scene ends after its opening
// with no draw and no change.
TEST_F(TravellerEvents, ZoridEnemyActingFighterEndsAfterTheOpening) {
    auto zorid = MakeZorid();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    CRandom::State start{};
    std::array<std::uint8_t, 16> before{};
    RunEvent(
        Board(true, 100000).CurrentPlayer(4 + 3), zorid,
        [&] {
            GameWork::GetEnemy(3).p.money = 50000;
            start = TestSupport::Random();
            before = RecordDigest(start);
            draws.emplace();
        },
        {}, kBudget);
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(GameWork::GetEnemy(3).p.money, 50000);
    EXPECT_EQ(RecordDigest(start), before);
    EXPECT_EQ(zorid->GetPlayerParam(), nullptr);
}

// A sheet that is not there is reported with its path; the scene still runs to its end and makes
// the contract. (Made for a folder that lacks the sheet.)
TEST_F(TravellerEvents, ZoridMissingSheetIsReportedAndTheContractIsStillMade) {
    const CRandom::State start =
        StateWhere(2, [](const std::vector<std::uint32_t>& d) { return d[0] % 2 == 0 && d[1] % 3 == 2; });
    testing::internal::CaptureStderr();
    auto zorid = MakeZorid(14);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV22PI/N_O_08.spranm"), std::string::npos) << log;
    RunEvent(
        Board(true, 9000), zorid,
        [&] {
            NoHirers(0);
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    EXPECT_EQ(GameWork::GetPlayerParam(0).ss, 22);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 9000 - 3000);
}

// The factory's entry 13 makes Zorid, and the event manager runs him for a computer player on a
// plain square to his end: follow-up -1, the contract made.
TEST_F(TravellerEvents, ZoridRunsThroughTheEventManager) {
    constexpr int kPlainSquare = 20;
    const CRandom::State start =
        StateWhere(2, [](const std::vector<std::uint32_t>& d) { return d[0] % 2 == 0 && d[1] % 3 == 0; });
    UseRecord(Board(true, 7000));
    Event::Work = Event::EventWork{};
    TestSupport::MessageRecorder messages;
    auto scene = TestSupport::BoardScene::Steps({
        [&](TestSupport::BoardScene&) {
            Game::CurrentSquareKind = kPlainSquare;
            Game::UpdateCpuInputFlag(0);
            NoHirers(0);
            CRandom::GetInstance()->SetState(start);
        },
        [](TestSupport::BoardScene& s) { s.RunEvent(kEvent); },
    });
    ASSERT_NE(Enter(scene), nullptr);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kBudget, "the event run");
    EXPECT_EQ(Event::Work.lastFollowUp, Event::kNoFollowUp);
    EXPECT_EQ(GameWork::GetPlayerParam(0).ss, 8);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 7000 - 1500);
    EXPECT_EQ(TextIds(messages), (std::vector<int>{1847, 1836, 1849, 1846, 1837}));
}

// Zorid floats within 16 to each side and 8 around y 40 and changes between his talking pose (0)
// and his still pose (1) as he speaks; the grifter's sheet is never loaded without a reveal.
TEST_F(TravellerEvents, ZoridFloatsAndTalksWhileHeSpeaks) {
    auto zorid = MakeZorid();
    std::set<int> xs, ys, poses;
    RunEvent(
        Board(true, 100), zorid, [] { NoHirers(0); },
        [&] {
            auto* figure = dynamic_cast<QXFramework::S2DObject*>(zorid->GetObject(40).get());
            if (!figure) return;
            xs.insert(figure->GetX());
            ys.insert(figure->GetY());
            poses.insert(figure->GetSequence());
        },
        kBudget);
    ASSERT_FALSE(xs.empty());
    EXPECT_GE(*xs.begin(), -16);
    EXPECT_LE(*xs.rbegin(), 16);
    EXPECT_GT(xs.size(), 10u);
    EXPECT_GE(*ys.begin(), 32);
    EXPECT_LE(*ys.rbegin(), 48);
    EXPECT_GT(ys.size(), 10u);
    EXPECT_EQ(poses, (std::set<int>{0, 1}));
    EXPECT_EQ(zorid->GetGrifterSheet(), -1);
}

// The generated sheet, classic and "H_", holds both poses, each playing a while.
TEST_F(TravellerEvents, ZoridSheetHoldsBothPosesInBothVariants) {
    const auto illust = GameWork::EstInstance().m_illustEffect;
    for (const auto mode : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(mode);
        const std::string path(std::string_view(Event::MakeEventPath(kEvent, "N_O_08.spranm", true, false)));
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (const std::uint32_t sequence : {0u, 1u}) {
            std::uint32_t ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(sequence))
                ticks += frame.time;
            EXPECT_GT(ticks, 0u) << path << " sequence " << sequence;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace ZoridTestLocal
