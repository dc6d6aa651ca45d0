// The wandering doctor's rules with the generator set to known states. The draws of the states
// used, one Rand value each: from {2026, 8}: 1013, 2444, 5955, 14942, 38934, 105685, 299020, ...
#include "event/character/TravellerFixture.h"

#include "event/character/CharacterRules.h"
#include "event/character/GrifterRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "support/BoardRecord.h"

#include <array>
#include <vector>

namespace DoctorRulesTestLocal {

// The second number is the draw counter. Two draws on from here the generator stands at {9529,
// 10}, which the cases below use when 5955 has to be the next value.
constexpr CRandom::State kFirst{2026, 8}; // Rand: 1013, 2444, 5955, 14942, 38934, ...

void SetRandom(CRandom::State state) {
    CRandom::GetInstance()->SetState(state);
}

// Relies on the counter going up by one per draw, so `start` must be the state last given to
// SetRandom.
int DrawsSince(CRandom::State start) {
    CRandom::State now{};
    CRandom::GetInstance()->GetState(now);
    return now.counter - start.counter;
}

GameWork::PlayerParam StatsOf(int phy, int atk, int def, int spd, int mgc) {
    GameWork::PlayerParam player;
    player.b_phy = phy;
    player.p.b_atk = atk;
    player.p.b_def = def;
    player.p.b_spd = spd;
    player.p.b_mgc = mgc;
    return player;
}

// Reads through DoctorStat by kind, while StatsOf writes the fields by name. Comparing the two
// therefore also pins the order of the kinds: stamina, attack, defence, speed, magic.
std::array<int, 5> Stats(GameWork::PlayerParam& player) {
    std::array<int, 5> stats{};
    for (int kind = 0; kind < Event::kDoctorStatKinds; ++kind)
        stats[std::size_t(kind)] = Event::DoctorStat(player, kind);
    return stats;
}

TEST_F(TravellerRules, DoctorFeeGrowsWithLevelAndIsHighestForTheLeader) {
    struct Case {
        unsigned level, rank;
        int fee;
    };
    // The fees fit level * 1000 plus that amount divided by the rank, cut down to a whole hundred.
    // Level 33 at rank 4 gives 33000 + 8250 = 41250, so 41200; level 7 at rank 3 gives 7000 + 2333
    // = 9333, so 9300.
    const std::vector<Case> cases{
        {10, 1, 20000},
        {10, 2, 15000},
        {10, 3, 13300},
        {10, 4, 12500},
        {1, 1, 2000},
        {1, 2, 1500},
        {1, 3, 1300},
        {1, 4, 1200},
        {7, 3, 9300},
        {33, 4, 41200},
        // A rank outside 1-4 never divides by zero: it counts as the leader's.
        {10, 0, 20000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::DoctorFee(c.level, c.rank), c.fee) << "level " << c.level << ", rank " << c.rank;
}

TEST_F(TravellerRules, DoctorComputerRefusesOneInFourAndOnlyTheLeaderDrawsItsRow) {
    // The computer refuses when the draw divides by 4. The five values cover every remainder: 0
    // and 2444 leave 0, 1013 leaves 1, 14942 leaves 2 and 5955 leaves 3.
    for (const auto& [draw, refuses] : std::vector<std::pair<std::uint32_t, bool>>{
             {0, true}, {1013, false}, {2444, true}, {5955, false}, {14942, false}})
        EXPECT_EQ(Event::DoctorCpuRefuses(draw), refuses) << draw;

    // Other ranks strengthen without a draw; the leader's row is its draw's parity.
    for (unsigned rank : {2u, 3u, 4u}) {
        SetRandom(kFirst);
        EXPECT_EQ(Event::DoctorCpuRow(rank), 0) << rank;
        EXPECT_EQ(DrawsSince(kFirst), 0) << rank;
    }
    SetRandom(kFirst);
    // These two calls take consecutive draws, so their order matters: 1013 is odd and gives row 1,
    // 2444 is even and gives row 0.
    EXPECT_EQ(Event::DoctorCpuRow(1), 1); // 1013
    EXPECT_EQ(Event::DoctorCpuRow(1), 0); // 2444
    EXPECT_EQ(DrawsSince(kFirst), 2);
}

TEST_F(TravellerRules, DoctorStrengthensEveryBaseStatUpToTheCapAndRefusesAPlayerAtTheTop) {
    SetRandom(kFirst);
    EXPECT_EQ(Event::DoctorStrengthenAmount(), 2); // 1013 % 2 + 1
    EXPECT_EQ(Event::DoctorStrengthenAmount(), 1); // 2444 % 2 + 1
    EXPECT_EQ(DrawsSince(kFirst), 2);

    // Attack 998 + 2 would be 1000 and stops at 999, and defence is at the cap already. The other
    // three simply gain 2.
    GameWork::PlayerParam player = StatsOf(5, 998, 999, 1, 500);
    Event::DoctorStrengthen(player, 2);
    EXPECT_EQ(Stats(player), (std::array<int, 5>{7, 999, 999, 3, 502}));

    // The refusal reads stamina and the effective stats, not the base ones.
    GameWork::PlayerParam top;
    // The 1200s show that a stat above 999 counts as being at the top too.
    top.phy = 999;
    top.p.atk = top.p.def = top.p.spd = 1200;
    top.p.mgc = 999;
    EXPECT_TRUE(Event::DoctorCannotStrengthen(top));
    // One stat at a time drops to 998 and is put back, which proves that each of the five alone is
    // enough to let the doctor strengthen.
    for (int* stat : {&top.phy, &top.p.atk, &top.p.def, &top.p.spd, &top.p.mgc}) {
        const int kept = *stat;
        *stat = 998;
        EXPECT_FALSE(Event::DoctorCannotStrengthen(top));
        *stat = kept;
    }
}

TEST_F(TravellerRules, DoctorWeakeningDrawsAKindThenAnAmountPerTryAndNeverGoesBelowOne) {
    struct Case {
        const char* name;
        CRandom::State start;
        std::array<int, 5> before; // stamina, attack, defence, speed, magic
        int kind, amount, draws;
        std::array<int, 5> after;
    };
    // The kind is drawn once; when it has nothing to lose, the next kind is tried, wrapping from
    // magic to stamina, with a fresh amount draw per try. A full round thus costs 1 + 5 = 6 draws.
    // The amount returned is already cut to what the stat can lose: speed 3 with a drawn 4 gives 3
    // - 1 = 2.
    const std::vector<Case> cases{
        // Kind 1013 % 5 = 3 (speed), amount 2444 % 3 + 2 = 4.
        {"speed down by 4", kFirst, {50, 50, 50, 50, 50}, 3, 4, 2, {50, 50, 50, 46, 50}},
        // The same draws on a speed of 3: it drops to 1.
        {"the floor at 1", kFirst, {50, 50, 50, 3, 50}, 3, 2, 2, {50, 50, 50, 1, 50}},
        // Speed 1, magic 0, stamina 1 each take a try (amounts 2444, 5955, 14942); attack takes
        // the fourth: 38934 % 3 + 2 = 2.
        {"three kinds with nothing to lose", kFirst, {1, 50, 50, 1, 0}, 1, 2, 5, {1, 48, 50, 1, 0}},
        // Five tries, every one drawn, and nothing changes.
        {"a player with nothing to lose", kFirst, {1, 1, 0, 1, -3}, 3, 0, 6, {1, 1, 0, 1, -3}},
        // From {9529, 10}: kind 5955 % 5 = 0 (stamina), amount 14942 % 3 + 2 = 4.
        {"stamina", CRandom::State{9529, 10}, {30, 2, 2, 2, 2}, 0, 4, 2, {26, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam player =
            StatsOf(c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]);
        // Starting from 5 tells adding 10 to the grudge (15) apart from setting it to 10.
        player.grudge = 5;
        SetRandom(c.start);
        const Event::DoctorWeakening weakening = Event::DoctorChooseWeakening(player);
        EXPECT_EQ(DrawsSince(c.start), c.draws) << c.name;
        EXPECT_EQ(weakening.amount, c.amount) << c.name;
        // With an amount of 0 the kind has no meaning, so it is not compared.
        if (c.amount != 0) {
            EXPECT_EQ(weakening.kind, c.kind) << c.name;
        }
        // Choosing changes nothing; weakening lowers the stat and raises the grudge.
        EXPECT_EQ(Stats(player), c.before) << c.name;
        // An amount of 0 must leave both the stats and the grudge as they were.
        Event::DoctorWeaken(player, weakening);
        EXPECT_EQ(Stats(player), c.after) << c.name;
        EXPECT_EQ(player.grudge, c.amount != 0 ? 15u : 5u) << c.name;
    }
    EXPECT_EQ(Event::DoctorStatName(0), 1827);
    EXPECT_EQ(Event::DoctorStatName(4), 1820);
}

TEST_F(TravellerRules, DoctorPaymentIsFollowedByTheGrifterDrawWithOrWithoutAHirer) {
    constexpr int kEvent = 12, kFee = 15000;
    struct Case {
        const char* name;
        CRandom::State start;
        bool hirer;
        bool revealed;
    };
    const std::vector<Case> cases{
        {"a hirer and a draw divisible by 3 (5955)", CRandom::State{9529, 10}, true, true},
        {"a hirer and a draw that is not (1013)", kFirst, true, false},
        {"no hirer, the draw is made all the same", CRandom::State{9529, 10}, false, false},
    };
    for (const Case& c : cases) {
        TestSupport::BoardRecord board;
        board.Computer().Computer().Computer().CurrentPlayer(0);
        TestSupport::BoardRecord::Scope scope(board);
        for (int i = 0; i < 3; ++i)
            GameWork::GetPlayerParam(i).cheatTo = -1;
        // cheatTo holds the index of the player whose payment the grifter is to take. Without a
        // hirer against the payer, player 2 still has one set against player 1, which must not
        // count.
        GameWork::GetPlayerParam(2).cheatTo = c.hirer ? 0 : 1;
        SetRandom(c.start);
        EXPECT_EQ(Event::SettleGrifter(kEvent, 0, kFee), c.revealed) << c.name;
        EXPECT_EQ(DrawsSince(c.start), 1) << c.name;
        // The hirer is credited with the whole fee, not a share of it.
        EXPECT_EQ(GameWork::GetPlayerParam(2).cheatG, c.revealed ? kFee : 0) << c.name;
        EXPECT_EQ(GameWork::GetPlayerParam(0).grudge, c.revealed ? 10u : 0u) << c.name;
    }
}

} // namespace DoctorRulesTestLocal
