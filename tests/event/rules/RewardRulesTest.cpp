// The god's reward rules over plain records: the goddess's chance, the lottery, the pickers with
// their exact draws, the shares, the god's gifts and the chapters' treasures.
#include "event/rules/RewardRules.h"
#include "game/rules/RulesFixture.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "support/RandomDraws.h"

#include <map>
#include <vector>

namespace RewardRulesTestLocal {

using namespace Event::RewardRules;

class RewardRulesTest : public RulesTest::GameFixture {
protected:
    static std::vector<std::uint32_t> Upcoming(int n) { return TestSupport::DrawsFrom(TestSupport::Random(), n); }
    // The index of the first of the draws for which take is true.
    template <class F> static int FirstTaken(const std::vector<std::uint32_t>& draws, F take) {
        for (std::size_t k = 0; k < draws.size(); ++k)
            if (take(draws[k])) return int(k);
        return -1;
    }
};

TEST_F(RewardRulesTest, TheGoddessComesOnMultiplesOfFifteenLessThreeTimesTheRank) {
    const std::map<int, unsigned> modulus{{1, 12}, {2, 9}, {3, 6}, {4, 3}};
    for (const auto& [rank, m] : modulus) {
        SCOPED_TRACE(rank);
        EXPECT_TRUE(GoddessComes(0, rank));
        EXPECT_TRUE(GoddessComes(5 * m, rank));
        EXPECT_FALSE(GoddessComes(5 * m + 1, rank));
        EXPECT_FALSE(GoddessComes(m - 1, rank));
    }
}

// 256 outcomes over weights summing to 255: each id wins as often as its weight, outcome 255 gives
// treasure 0; one draw, taken mod 256.
TEST_F(RewardRulesTest, TheLotteryGivesEachTreasureByItsWeightAndOutcome255GivesTreasureZero) {
    std::map<int, int> wins;
    for (unsigned r = 0; r < 255; ++r)
        ++wins[LotteryTreasure(r)];
    int total = 0;
    for (const LotteryRow& row : TreasureLottery) {
        EXPECT_EQ(wins[row.id], row.weight) << row.id;
        total += row.weight;
    }
    EXPECT_EQ(total, 255);
    EXPECT_EQ(LotteryTreasure(255), 0);
    EXPECT_EQ(LotteryTreasure(0), 0);
    EXPECT_EQ(LotteryTreasure(4), 1);
    EXPECT_EQ(LotteryTreasure(254), 86);
    NextRandIs(256 * 3 + 254);
    EXPECT_EQ(DrawTreasure(), 86);
    EXPECT_EQ(Draws(), 1);
}

// The sweeps visit the held ids in order, one draw each, until a draw is a multiple of 10; a
// flag-only entry holds nothing.
TEST_F(RewardRulesTest, PickTreasureSweepsTheHeldIdsUntilADrawIsAMultipleOfTen) {
    GameWork::PlayerParam& p = Player(1);
    p.trs[5] = 2;
    p.trs[40] = 0x80 | 1;
    p.trs[60] = 0x80; // marked, none held
    const std::vector<int> held{5, 40};
    for (std::uint32_t first : {0u, 1u, 3u, 7u}) {
        SCOPED_TRACE(first);
        NextRandIs(first);
        const std::vector<std::uint32_t> draws = Upcoming(400);
        const int k = FirstTaken(draws, [](std::uint32_t d) { return d % 10 == 0; });
        ASSERT_GE(k, 0);
        EXPECT_EQ(PickTreasure(p), held[std::size_t(k) % held.size()]);
        EXPECT_EQ(Draws(), k + 1);
    }
    GameWork::PlayerParam& none = Player(2);
    none.trs[60] = 0x80;
    NextRandIs(0);
    EXPECT_EQ(PickTreasure(none), -1);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(RewardRulesTest, AddOwnTreasureKeepsTheCountWithinZeroAnd99AndMarksAGain) {
    struct Case {
        unsigned before;
        int delta;
        unsigned after;
    };
    const std::vector<Case> cases{
        {0, 1, 0x81}, {0x80 | 99, 1, 0x80 | 99}, {99, 1, 0x80 | 99}, {3, -1, 2}, {0x80 | 1, -5, 0x80}, {0, -1, 0},
    };
    for (const Case& c : cases) {
        Player(0).trs[12] = c.before;
        AddOwnTreasure(Player(0), 12, c.delta);
        EXPECT_EQ(Player(0).trs[12], c.after) << c.before << " " << c.delta;
    }
}

// The dearest piece, the later slot on equal prices; a draw chooses the kind only when both are
// held.
TEST_F(RewardRulesTest, PickGoodsTakesTheDearestPieceAndDrawsTheKindOnlyWhenBothAreHeld) {
    // Two different items of one price.
    int a = 0, b = 0;
    for (int i = 1; i < GameWork::kItemCount && b == 0; ++i)
        for (int j = i + 1; j < GameWork::kItemCount; ++j)
            if (GameWork::ItemTable[std::size_t(i)].price == GameWork::ItemTable[std::size_t(j)].price) {
                a = i;
                b = j;
                break;
            }
    ASSERT_NE(b, 0);
    GameWork::PlayerParam& p = Player(1);
    p.item[2] = unsigned(b);
    p.item[6] = unsigned(a);
    p.n_item = 2;
    int kind = -7;
    NextRandIs(0);
    EXPECT_EQ(PickGoods(p, kind), a) << "the later slot of the two of equal price";
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(Draws(), 0) << "only items: no draw";

    p.magic[0] = 1;
    p.magic[1] = 2;
    p.n_magic = 2;
    const int dearMagic = GameWork::MagicTable[2].price >= GameWork::MagicTable[1].price ? 2 : 1;
    NextRandIs(5);
    EXPECT_EQ(PickGoods(p, kind), dearMagic);
    EXPECT_EQ(kind, 256);
    EXPECT_EQ(Draws(), 1);
    NextRandIs(4);
    PickGoods(p, kind);
    EXPECT_EQ(kind, 0);

    GameWork::PlayerParam& empty = Player(2);
    kind = -7;
    NextRandIs(0);
    EXPECT_EQ(PickGoods(empty, kind), -1);
    EXPECT_EQ(kind, -7);
    EXPECT_EQ(Draws(), 0);
}

// Draws mod 5 until the slot drawn is filled.
TEST_F(RewardRulesTest, PickArmsRedrawsUntilTheDrawnSlotIsFilled) {
    struct Case {
        int slot; // 0 weapon .. 4 defence magic
        int kind;
    };
    for (const Case& c : {Case{0, 512}, Case{1, 768}, Case{2, 1024}, Case{3, 1280}, Case{4, 1536}}) {
        SCOPED_TRACE(c.slot);
        GameWork::PlayerParam p;
        unsigned* slots[5] = {&p.weapon, &p.armor, &p.shield, &p.p.m_atk, &p.p.m_def};
        *slots[c.slot] = 9;
        NextRandIs(1);
        const std::vector<std::uint32_t> draws = Upcoming(200);
        const int k = FirstTaken(draws, [&](std::uint32_t d) { return int(d % 5) == c.slot; });
        int kind = 0;
        EXPECT_EQ(PickArms(p, kind), 9);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(Draws(), k + 1);
    }
    GameWork::PlayerParam bare;
    int kind = 0;
    NextRandIs(0);
    EXPECT_EQ(PickArms(bare, kind), -1);
    EXPECT_EQ(Draws(), 0);
}

// The current player's cities are skipped without a draw: -2 when only cities are owned, -1 when
// nothing is.
TEST_F(RewardRulesTest, PickVillageSkipsTheCurrentPlayersCitiesAndTellsNoneFromAllSkipped) {
    GameWork::WorldRecord& w = World();
    for (GameWork::VILLAGE& v : w.villages)
        v.owner = 4;
    w.villages[3].owner = 1;
    w.villages[3].lv = 2;
    w.villages[9].owner = 1;
    w.villages[9].lv = 1;
    for (std::uint32_t first : {0u, 3u, 8u}) {
        SCOPED_TRACE(first);
        NextRandIs(first);
        std::vector<std::uint32_t> draws = Upcoming(400);
        int k = FirstTaken(draws, [](std::uint32_t d) { return d % 10 == 0; });
        EXPECT_EQ(PickVillage(w.villages, 1, true), 9);
        EXPECT_EQ(Draws(), k + 1) << "one draw per sweep: the city draws nothing";
        NextRandIs(first);
        EXPECT_EQ(PickVillage(w.villages, 1, false), k % 2 == 0 ? 3 : 9);
        EXPECT_EQ(Draws(), k + 1);
    }
    w.villages[9].lv = 2;
    NextRandIs(0);
    EXPECT_EQ(PickVillage(w.villages, 1, true), kAllSkipped);
    EXPECT_EQ(PickVillage(w.villages, 2, false), kNoVillage);
    EXPECT_EQ(Draws(), 0);
}

// The shares follow their formulas (amount - amount / 2, - 3 x (amount / 4), - 2 x (amount / 3)),
// which for large amounts is more than a rounded-up quarter or third.
TEST_F(RewardRulesTest, SharesAndTheGodsAmounts) {
    struct Case {
        int have, money, toAll, toOne;
    };
    for (const Case& c : {Case{1, 1, 1, 1}, Case{3, 2, 3, 1}, Case{5, 3, 2, 3}, Case{10, 5, 4, 4}, Case{999999999, 500000000, 250000002, 333333333}}) {
        EXPECT_EQ(MoneyShare(c.have), c.money) << c.have;
        EXPECT_EQ(SavingsShareToAll(c.have), c.toAll) << c.have;
        EXPECT_EQ(SavingsShareToOne(c.have), c.toOne) << c.have;
    }
    EXPECT_EQ(GodMoney(7), 35000);
    NextRandIs(4);
    EXPECT_EQ(DrawPowerGain(), 2);
    NextRandIs(7);
    EXPECT_EQ(DrawPowerGain(), 3);
    EXPECT_EQ(Draws(), 1);
    int stat = 998;
    RaiseStat(stat, 3);
    EXPECT_EQ(stat, 999);
}

TEST_F(RewardRulesTest, ADevelopedVillageQuadruplesATownDoublesAndACityKeepsItsIncome) {
    for (const auto& [lv, income] : std::vector<std::pair<unsigned, int>>{{0, 400}, {1, 200}, {2, 100}}) {
        GameWork::VILLAGE v;
        v.lv = lv;
        v.income = 100;
        v.next = 50;
        DevelopVillage(v);
        EXPECT_EQ(v.income, income) << lv;
        EXPECT_EQ(v.lv, 2u);
        EXPECT_EQ(v.next, 0);
    }
}

// The audit takes the funds and treasures of the player's villages only, the treasures through the
// player's treasure service.
TEST_F(RewardRulesTest, TheAuditCollectsTheFundsAndTreasuresOfThePlayersVillages) {
    GameWork::WorldRecord& w = World();
    for (GameWork::VILLAGE& v : w.villages) {
        v.owner = 4;
        v.trs = -1;
        v.total = 0;
    }
    w.villages[1] = GameWork::VILLAGE{};
    w.villages[1].owner = 2;
    w.villages[1].total = 300;
    w.villages[1].trs = 7;
    w.villages[5].owner = 2;
    w.villages[5].total = 0;
    w.villages[5].trs = 7;
    w.villages[6].owner = 2;
    w.villages[6].total = 50;
    w.villages[6].trs = -1;
    w.villages[8].owner = 1;
    w.villages[8].total = 999;
    w.villages[8].trs = 3;
    const AuditResult audit = AuditVillages(w.villages, 2);
    EXPECT_EQ(audit.amount, 350);
    EXPECT_EQ(audit.treasures, 2);
    EXPECT_EQ(Player(2).trs[7] & 0x7F, 2u);
    for (int v : {1, 5, 6}) {
        EXPECT_EQ(w.villages[v].total, 0) << v;
        EXPECT_EQ(w.villages[v].trs, -1) << v;
    }
    EXPECT_EQ(w.villages[8].total, 999);
    EXPECT_EQ(w.villages[8].trs, 3);
}

TEST_F(RewardRulesTest, OnlyChaptersOneToNineHaveTreasures) {
    EXPECT_FALSE(StageTreasuresOf(0));
    EXPECT_FALSE(StageTreasuresOf(10));
    EXPECT_FALSE(StageTreasuresOf(-1));
    ASSERT_TRUE(StageTreasuresOf(1));
    EXPECT_EQ(StageTreasuresOf(1)->first, 12);
    EXPECT_EQ(StageTreasuresOf(1)->second, -1);
    EXPECT_EQ(StageTreasuresOf(9)->first, 89);
    EXPECT_EQ(StageTreasuresOf(9)->second, 72);
}

} // namespace RewardRulesTestLocal
