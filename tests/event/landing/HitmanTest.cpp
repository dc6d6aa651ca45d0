// The hitman (event 26): his fees, the course a computer buys, the contract lengths and the
// computer's target draw as tables with their exact draws; his visits through the real game loop
// (the course bought by a computer and by a person at the keyboard, the counter-offer taken and
// refused, the grifter's swindle, the free offer on map 6); his landing picked by the real chooser,
// with the refused counter-offer leading the real square dispatch into the fight with the shadow;
// another C rand() seed and a missing sheet.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"

#include "battle/flow/BattleScene.h"
#include "event/EventWords.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_34.h"
#include "event/manager/EventManager.h"
#include "event/rules/HitmanRules.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/ShadowMonster.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "random/CRandom.h"
#include "support/FakeBattle.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/PadTargetScope.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The target draws select the acting pad of their records; the next test finds the pad it left.
class HitmanEvent : public TravellerRules {
    TestSupport::PadTargetScope m_target;
};

namespace HitmanTestLocal {

using TestSupport::TextIds;
using TestSupport::ArgsOf;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using TestSupport::DrawsFrom;
using Draws = std::vector<std::uint32_t>;
using Person = TestSupport::TravellerPerson;

constexpr int kEvent = 26;
constexpr int kBackground = 23;
constexpr int kBudget = 12000;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kShadow = 176;

std::shared_ptr<Event::Event_34> MakeHitman(int eventNo = kEvent) {
    return std::static_pointer_cast<Event::Event_34>(Event::Event_34::Create(eventNo, kBackground, 0));
}

// The first state of a fixed grid whose next draws satisfy wanted.
CRandom::State StateWhere(int draws, const std::function<bool(const Draws&)>& wanted) {
    for (std::int32_t v = 1; v < 4000; ++v)
        for (std::int32_t counter = 8; counter < 64; ++counter) {
            const CRandom::State state{v, counter};
            if (wanted(DrawsFrom(state, draws))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

// No contracts, no hires, no alliances; the lines type fast.
void Clean() {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::SelectActingPad();
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.cheatTo = -1;
        p.cheatG = 0;
        p.mdr = 0;
        p.mdrG = 0;
        p.union_p = -1;
        p.grudge = 0;
    }
}

// Player 0 acting (a computer, or a person at the keyboard) with money in week `week`, beside
// `others` computer players.
BoardRecord Board(bool computer, int money, int others = 2, int week = 1) {
    BoardRecord board;
    if (computer) {
        board.Computer();
    } else {
        board.Human(Person::kKeyboard);
    }
    for (int i = 0; i < others; ++i)
        board.Computer();
    board.CurrentPlayer(0).Calendar(week, 2).Seed(11);
    board.Player(0).money = money;
    return board;
}

// The computer's target from the draws d with player count players: the first draw that names
// neither the acting player 0 nor `partner`, and how many draws it took.
std::pair<int, int> ExpectedTarget(const Draws& d, int players, int partner = -1) {
    for (std::size_t i = 0; i < d.size(); ++i) {
        const int r = int(d[i] % std::uint32_t(players));
        if (r != 0 && r != partner) return {r, int(i) + 1};
    }
    ADD_FAILURE() << "no target within the draws";
    return {-1, 0};
}

// Holds Game::LoadedMapId for the test and puts it back.
struct LoadedMapScope {
    std::int32_t saved = Game::LoadedMapId;
    ~LoadedMapScope() { Game::LoadedMapId = saved; }
};

// ---- Rules ----

TEST_F(HitmanEvent, HitmanFeesCoursesAndContracts) {
    EXPECT_EQ(Event::HitmanRules::Fees(1), (std::array<int, 3>{500, 1000, 1300}));
    EXPECT_EQ(Event::HitmanRules::Fees(4), (std::array<int, 3>{2000, 4000, 5200}));

    // A computer buys the longest course whose fee its money covers one and a half times.
    struct Course {
        std::int64_t money;
        int row;
    };
    for (const Course& c : {Course{1950, 2}, Course{1949, 1}, Course{1500, 1}, Course{1499, 0}, Course{0, 0},
                            Course{-5000, 0}})
        EXPECT_EQ(Event::HitmanRules::CpuCourse(c.money, Event::HitmanRules::Fees(1)), c.row) << c.money;

    EXPECT_EQ(Event::HitmanRules::ContractDays(0), 8);
    EXPECT_EQ(Event::HitmanRules::ContractDays(1), 15);
    EXPECT_EQ(Event::HitmanRules::ContractDays(2), 22);

    // Three times the fee paid, in 64 bits: a fee past a third of the limit stops at the limit
    // instead of turning negative.
    struct Counter {
        int paid;
        int fee;
    };
    for (const Counter& c : {Counter{1000, 3000}, Counter{333'333'333, 999'999'999}, Counter{400'000'000, 999'999'999},
                             Counter{999'999'999, 999'999'999}})
        EXPECT_EQ(Event::HitmanRules::CounterOfferFee(c.paid), c.fee) << c.paid;
}

// The target is drawn until it is neither the acting player nor his partner; with nobody else
// nothing is drawn and the first other player is taken.
TEST_F(HitmanEvent, HitmanComputerTargetDraw) {
    BoardRecord::Scope scope(Board(true, 100, 3));
    Clean();
    struct Case {
        const char* name;
        int partner;
        std::function<bool(const Draws&)> wanted;
    };
    const std::vector<Case> cases{
        {"first draw names another", -1, [](const Draws& d) { return d[0] % 4 == 3; }},
        {"the acting player, then another", -1, [](const Draws& d) { return d[0] % 4 == 0 && d[1] % 4 == 1; }},
        {"the partner twice, then another", 2,
         [](const Draws& d) { return d[0] % 4 == 2 && d[1] % 4 == 2 && d[2] % 4 == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        if (c.partner >= 0) GameWork::GetPlayerParam(c.partner).union_p = 0;
        const CRandom::State start = StateWhere(3, c.wanted);
        CRandom::GetInstance()->SetState(start);
        const auto [target, draws] = ExpectedTarget(DrawsFrom(start, 3), 4, c.partner);
        EXPECT_EQ(Event::HitmanRules::DrawTarget(0), target);
        EXPECT_EQ(TestSupport::Random().counter - start.counter, draws);
    }
    EXPECT_EQ(Event::HitmanRules::TargetRows(2), (std::vector<int>{0, 1, 3}));

    BoardRecord::Scope two(Board(true, 100, 1));
    Clean();
    GameWork::GetPlayerParam(1).union_p = 0;
    const CRandom::State start = TestSupport::Random();
    EXPECT_EQ(Event::HitmanRules::DrawTarget(0), 1);
    EXPECT_EQ(TestSupport::Random().counter, start.counter) << "no draw without a qualifying player";
}

// ---- Visits through the real game loop ----

// A computer buys the course its money allows, pays (the swindle's draw made with no hirer) and
// names its drawn target; money equal to the fee is enough; too little ends with "no coin".
TEST_F(TravellerEvents, HitmanComputerBuysTheCourseItsMoneyAllows) {
    struct Case {
        int money;
        int course;
        int days;
        int fee;
    };
    for (const Case& c : {Case{1950, 2, 22, 1300}, Case{1949, 1, 15, 1000}, Case{1499, 0, 8, 500}, Case{500, 0, 8, 500}}) {
        SCOPED_TRACE(c.money);
        // The payment's draw divisible by 3: with no hirer the money still reaches the hitman.
        const CRandom::State start = StateWhere(2, [](const Draws& d) { return d[0] % 3 == 0 && d[1] % 3 != 0; });
        const int target = int(DrawsFrom(start, 2)[1] % 3);
        auto hitman = MakeHitman();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, c.money), hitman,
            [&] {
                Clean();
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(draws->Draws(), 2) << "the payment's and the target's";
        EXPECT_EQ(hitman->GetCourse(), c.course);
        EXPECT_EQ(hitman->GetTarget(), target);
        EXPECT_EQ(GameWork::GetPlayerParam(target).mdr, c.days);
        EXPECT_EQ(GameWork::GetPlayerParam(target).mdrG, c.fee);
        EXPECT_EQ(GameWork::GetPlayerParam(0).mdr, 0);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, c.money - c.fee);
        EXPECT_EQ(TextIds(messages), (std::vector<int>{2098, 2084, 2097, 2100, 2096}));
        EXPECT_EQ(ArgsOf(messages, 2097), (std::vector<std::string>{std::to_string(c.fee)}));
        EXPECT_FALSE(hitman->Swindled());
        EXPECT_EQ(hitman->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }

    auto hitman = MakeHitman();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    RunEvent(
        Board(true, 499), hitman,
        [&] {
            Clean();
            draws.emplace();
        },
        {}, kBudget);
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(TextIds(messages), (std::vector<int>{2098, 2084, 2093}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 499);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GameWork::GetPlayerParam(i).mdr, 0);
}

// A person chooses on the keyboard: a cancel in the course window ends the visit with nothing
// paid; a cancel in the target window asks again. The target's draw is made for a person too.
TEST_F(TravellerEvents, HitmanPersonChoosesCourseAndTarget) {
    struct Case {
        const char* name;
        std::deque<std::uint32_t> keys;
        int target;
        int days;
        int draws;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {"cancel the course", {kCancel}, -1, 0, 0, {2098, 2084, 2091}},
        {"two weeks, cancel, then the third row", {kDown, kDecide, kCancel, kDown, kDown, kDecide}, 3, 15, 2,
         {2098, 2084, 2097, 2100, 2096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(2, [](const Draws& d) { return d[0] % 3 != 0 && d[1] % 4 != 0; });
        auto hitman = MakeHitman();
        Person person{hitman, {}, c.keys};
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(false, 5000, 3), hitman,
            [&] {
                Clean();
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
                GameHarness::beforeFrame = [&person] { person.Frame(); };
            },
            {}, kBudget);
        GameHarness::beforeFrame = nullptr;
        EXPECT_TRUE(person.listKeys.empty());
        EXPECT_EQ(draws->Draws(), c.draws);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(hitman->GetTarget(), c.target);
        if (c.target >= 0) {
            EXPECT_EQ(GameWork::GetPlayerParam(c.target).mdr, c.days);
            EXPECT_EQ(GameWork::GetPlayerParam(c.target).mdrG, 1000);
            EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 4000);
        } else {
            EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 5000);
        }
        LeaveBoard();
    }
}

// A hunted player is offered to turn the contract onto another at three times its fee. Taken, the
// contract moves (21 days, the new fee); refused, the record stays and the follow-up is -3. The
// fee stops at the limit (and the money with it).
TEST_F(TravellerEvents, HitmanCounterOfferTakenOrRefused) {
    struct Case {
        const char* name;
        bool refuse;
        int money;
        int paid;
        int fee;
    };
    const std::vector<Case> cases{
        {"taken", false, 5000, 1000, 3000},
        {"taken at the limit", false, 999'999'999, 400'000'000, 999'999'999},
        {"refused", true, 5000, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(2, [](const Draws& d) { return d[0] % 3 != 0 && d[1] % 3 != 0; });
        const int target = int(DrawsFrom(start, 2)[1] % 3);
        auto hitman = MakeHitman();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, c.money), hitman,
            [&] {
                Clean();
                GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
                acting.mdr = 10;
                acting.mdrG = c.paid;
                Game::CpuAnswerNo = c.refuse ? 1 : 0;
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
        const int fee = Event::HitmanRules::CounterOfferFee(c.paid);
        EXPECT_EQ(ArgsOf(messages, 2086), (std::vector<std::string>{acting.p.name, std::to_string(fee)}));
        if (c.refuse) {
            EXPECT_EQ(TextIds(messages), (std::vector<int>{2098, 2086, 2092}));
            EXPECT_EQ(hitman->FollowUp(), Event::kWhiteFlashEnd2);
            EXPECT_EQ(draws->Draws(), 0);
            EXPECT_EQ(acting.mdr, 10);
            EXPECT_EQ(acting.mdrG, c.paid);
            EXPECT_EQ(acting.p.money, c.money);
        } else {
            EXPECT_EQ(TextIds(messages), (std::vector<int>{2098, 2086, 2097, 2101, 2096}));
            EXPECT_EQ(hitman->FollowUp(), Event::kNoFollowUp);
            EXPECT_EQ(draws->Draws(), 2);
            EXPECT_EQ(acting.mdr, 0);
            EXPECT_EQ(acting.mdrG, 0);
            EXPECT_EQ(acting.p.money, c.money - c.fee);
            EXPECT_EQ(GameWork::GetPlayerParam(target).mdr, 21);
            EXPECT_EQ(GameWork::GetPlayerParam(target).mdrG, c.fee);
        }
        LeaveBoard();
    }
}

// A player who hired the grifter against the acting one gets the payment on a draw divisible by 3:
// the grifter shows himself with his lines, the acting player's grudge grows by 10 and no target is
// named; a counter-offer's contract stays on the acting player.
TEST_F(TravellerEvents, HitmanPaymentSwindledByTheGrifter) {
    struct Case {
        const char* name;
        int hunted;
        int fee;
    };
    for (const Case& c : {Case{"course", 0, 1300}, Case{"counter-offer", 1000, 3000}}) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(1, [](const Draws& d) { return d[0] % 3 == 0; });
        auto hitman = MakeHitman();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 5000), hitman,
            [&] {
                Clean();
                GameWork::GetPlayerParam(2).cheatTo = 0;
                if (c.hunted != 0) {
                    GameWork::GetPlayerParam(0).mdr = 10;
                    GameWork::GetPlayerParam(0).mdrG = c.hunted;
                }
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(draws->Draws(), 1);
        EXPECT_TRUE(hitman->Swindled());
        EXPECT_EQ(hitman->GetTarget(), -1);
        const std::vector<int> texts = TextIds(messages);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(std::vector<int>(texts.end() - 2, texts.end()), (std::vector<int>{2099, 2085}));
        EXPECT_EQ(GameWork::GetPlayerParam(2).cheatG, c.fee);
        EXPECT_EQ(GameWork::GetPlayerParam(0).grudge, 10u);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 5000 - c.fee);
        EXPECT_EQ(GameWork::GetPlayerParam(0).mdr, c.hunted != 0 ? 10 : 0);
        EXPECT_EQ(GameWork::GetPlayerParam(0).mdrG, c.hunted);
        EXPECT_EQ(GameWork::GetPlayerParam(1).mdr, 0);
        EXPECT_EQ(hitman->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

// On map 6 he works for nothing: taken, the target is hunted for 9999 days with its fee left as it
// was; refused, nothing changes. Even a hunted player gets this offer there.
TEST_F(TravellerEvents, HitmanFreeOfferOnMapSix) {
    LoadedMapScope mapScope;
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "taken");
        const CRandom::State start = StateWhere(1, [](const Draws& d) { return d[0] % 3 != 0; });
        const int target = int(DrawsFrom(start, 1)[0] % 3);
        auto hitman = MakeHitman();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 700), hitman,
            [&] {
                Clean();
                Game::LoadedMapId = Event::HitmanRules::kFreeMap;
                GameWork::GetPlayerParam(0).mdr = 5;
                GameWork::GetPlayerParam(0).mdrG = 500;
                GameWork::GetPlayerParam(target).mdrG = 77;
                Game::CpuAnswerNo = refuse ? 1 : 0;
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 700);
        EXPECT_EQ(GameWork::GetPlayerParam(0).mdr, 5);
        EXPECT_EQ(GameWork::GetPlayerParam(target).mdrG, 77);
        if (refuse) {
            EXPECT_EQ(TextIds(messages), (std::vector<int>{2098, 2088, 2091}));
            EXPECT_EQ(draws->Draws(), 0);
            EXPECT_EQ(GameWork::GetPlayerParam(target).mdr, 0);
        } else {
            EXPECT_EQ(TextIds(messages), (std::vector<int>{2098, 2088, 2101, 2096}));
            EXPECT_EQ(draws->Draws(), 1);
            EXPECT_EQ(GameWork::GetPlayerParam(target).mdr, 9999);
        }
        EXPECT_EQ(hitman->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

// Another C rand() seed (the grifter's blinks) ends with the same records and generator; a sheet
// that is not there is reported with its path and the visit still ends with its contract.
TEST_F(TravellerEvents, HitmanRandSeedAndMissingSheetChangeNothing) {
    const CRandom::State start = StateWhere(2, [](const Draws& d) { return d[0] % 3 == 0 && d[1] % 3 != 0; });
    std::vector<std::array<std::uint8_t, 16>> digests;
    for (const unsigned seed : {1u, 977u}) {
        std::srand(seed);
        RunEvent(
            Board(true, 5000), MakeHitman(),
            [&] {
                Clean();
                // Swindled: the grifter talks and blinks by rand().
                GameWork::GetPlayerParam(1).cheatTo = 0;
                CRandom::GetInstance()->SetState(start);
            },
            {}, kBudget);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        EXPECT_EQ(GameWork::GetPlayerParam(1).cheatG, 1300);
        LeaveBoard();
    }
    EXPECT_EQ(digests[0], digests[1]);

    testing::internal::CaptureStderr();
    auto hitman = MakeHitman(27);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV35PI/N_O_15.spranm"), std::string::npos) << log;
    RunEvent(
        Board(true, 5000), hitman,
        [&] {
            Clean();
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    const int target = int(DrawsFrom(start, 2)[1] % 3);
    EXPECT_EQ(GameWork::GetPlayerParam(target).mdr, 22);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 3700);
}

// The generated sheet, classic and "H_", holds the three sequences, each playing a while.
TEST_F(TravellerEvents, HitmanSheetHoldsThreeSequencesInBothVariants) {
    const auto illust = GameWork::EstInstance().m_illustEffect;
    for (const auto mode : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(mode);
        const std::string path(std::string_view(Event::MakeEventPath(kEvent, "N_O_15.spranm", true, false)));
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t sequence = 0; sequence < 3; ++sequence) {
            std::uint32_t ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(sequence))
                ticks += frame.time;
            EXPECT_GT(ticks, 0u) << path << " sequence " << sequence;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace HitmanTestLocal
