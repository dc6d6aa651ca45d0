// The rules of Mystery: the outcome draw among the outcomes that can happen (redraws counted), the
// stats up and down with their limits, the traps on drawn candidate squares, and the villages'
// revenue and treasures collected with the money clamp.
#include "game/rules/RulesFixture.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/MysteryRules.h"
#include "support/RandomDraws.h"

#include <vector>

namespace MysteryRulesTestLocal {

using namespace GameWork;
using MysteryRules::Possible;

class MysterySpell : public RulesTest::GameFixture {
protected:
    // Sets the generator so that its draws, reduced by 5, begin with `wanted`.
    void DrawsModFiveBeginWith(const std::vector<std::uint32_t>& wanted) {
        for (std::uint32_t k = 0; k < 1000000; ++k) {
            NextRandIs(wanted[0] + 5 * k);
            const auto d = TestSupport::DrawsFrom(TestSupport::Random(), int(wanted.size()));
            bool all = true;
            for (std::size_t i = 0; i < wanted.size(); ++i)
                all = all && d[i] % 5 == wanted[i];
            if (all) return;
        }
        FAIL() << "no state found";
    }
    static std::vector<int> Stats(const PlayerParam& p) {
        return {p.p.b_atk, p.p.b_def, p.p.b_spd, p.p.b_mgc, p.b_phy};
    }
    static void SetStats(PlayerParam& p, const std::vector<int>& v) {
        p.p.b_atk = v[0];
        p.p.b_def = v[1];
        p.p.b_spd = v[2];
        p.p.b_mgc = v[3];
        p.b_phy = v[4];
    }
};

// An outcome that cannot happen is drawn again; 0, 3 and 4 always can.
TEST_F(MysterySpell, TheOutcomeIsDrawnAgainWhileItCannotHappen) {
    struct Case {
        const char* what;
        Possible possible;
        std::vector<std::uint32_t> draws; // each reduced by 5
        int outcome;
    };
    const std::vector<Case> cases = {
        {"everything possible: traps at once", {true, true}, {1}, 1},
        {"everything possible: revenue at once", {true, true}, {2}, 2},
        {"no trap: traps drawn again, then the revenue", {false, true}, {1, 2}, 2},
        {"no village: revenue drawn again, then traps", {true, false}, {2, 1}, 1},
        {"neither: two redraws, then stats down", {false, false}, {1, 2, 4}, 4},
        {"neither: stats up at once", {false, false}, {0}, 0},
        {"neither: ailments after one redraw", {false, false}, {2, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawsModFiveBeginWith(c.draws);
        EXPECT_EQ(MysteryRules::DrawOutcome(c.possible), c.outcome);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(MysterySpell, StatsRiseByThreeUpToNineHundredNinetyNineAndFallByOneDownToOne) {
    PlayerParam& p = Player(0);
    SetStats(p, {998, 999, 5, 996, 0});
    MysteryRules::RaiseStats(p);
    EXPECT_EQ(Stats(p), (std::vector<int>{999, 999, 8, 999, 3}));
    SetStats(p, {1, 2, 0, 999, 50});
    MysteryRules::LowerStats(p);
    EXPECT_EQ(Stats(p), (std::vector<int>{1, 1, 1, 998, 49}));
}

// Each trap takes the square of one draw % the candidate count and the first free record; records
// in use (cx or cy set) are passed over. Without candidates nothing is drawn.
TEST_F(MysterySpell, TrapsGoOnDrawnCandidatesIntoTheFirstFreeRecords) {
    World().traps[0].cx = 5;
    World().traps[2].cy = 7;
    const std::vector<TrapSquare> candidates{{50, 60}, {51, 61}, {52, 62}};
    NextRandIs(4); // 4 % 3 = 1
    const auto d = TestSupport::DrawsFrom(TestSupport::Random(), 3);
    MysteryRules::SetTraps(3, candidates);
    EXPECT_EQ(Draws(), 3);
    const int records[3] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        const TRAP& t = World().traps[records[i]];
        const TrapSquare& square = candidates[d[std::size_t(i)] % 3];
        EXPECT_EQ(t.cx, unsigned(square.x)) << i;
        EXPECT_EQ(t.cy, unsigned(square.y)) << i;
        EXPECT_EQ(t.map, 0u);
        EXPECT_EQ(t.pno, 58u);
    }
    EXPECT_EQ(World().traps[1].cx, 51u) << "the first draw, 4 % 3";
    EXPECT_EQ(World().traps[5].cx, 0u);

    NextRandIs(4);
    MysteryRules::SetTraps(3, {});
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(World().traps[5].cx, 0u);
}

TEST_F(MysterySpell, TheCastersVillagesGiveTheirRevenueAndTreasuresWithTheMoneyClamped) {
    PlayerParam& caster = Player(1);
    caster.p.money = 999999000;
    VILLAGE* v = World().villages;
    v[3] = {};
    v[3].owner = 1;
    v[3].total = 700;
    v[3].trs = 12;
    v[10] = {};
    v[10].owner = 1;
    v[10].total = 500;
    v[10].trs = -1;
    v[11] = {};
    v[11].owner = 2;
    v[11].total = 400;
    v[11].trs = 13;
    const int held = Game::GetTreasureCount(1, 12);
    MysteryRules::CollectVillages(1);
    EXPECT_EQ(caster.p.money, 999999999);
    EXPECT_EQ(v[3].total, 0);
    EXPECT_EQ(v[10].total, 0);
    EXPECT_EQ(v[3].trs, -1);
    EXPECT_EQ(Game::GetTreasureCount(1, 12), held + 1);
    EXPECT_EQ(v[11].total, 400) << "another player's village";
    EXPECT_EQ(v[11].trs, 13);
    EXPECT_TRUE(MysteryRules::OwnsVillage(1));
    EXPECT_FALSE(MysteryRules::OwnsVillage(3));

    // Debts are kept down to -999999999 too.
    caster.p.money = -999999990;
    v[3].total = -50;
    MysteryRules::CollectVillages(1);
    EXPECT_EQ(caster.p.money, -999999999);
}

} // namespace MysteryRulesTestLocal
