// The alliance operations and the deal on plain records. The draws are chosen with NextRandIs; the
// values that follow are the generator's own, listed in each test with the residues the rule reads,
// so every result can be followed by hand.
#include "event/rules/AllianceRules.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace AllianceDealTestLocal {

namespace Rules = Event::AllianceRules;
using Table = Rules::AllianceDeal::Table;

class AllianceDeal : public RulesTest::GameFixture {
protected:
    unsigned* Pool(int slot) { return World().unionTreasures[slot]; }
    void Ally(int a, int b, unsigned slot, unsigned days = 5) {
        Player(a).union_p = b;
        Player(b).union_p = a;
        Player(a).union_t = Player(b).union_t = slot;
        Player(a).union_d = Player(b).union_d = days;
    }
    static Table TableOf(std::initializer_list<std::pair<int, unsigned>> entries) {
        Table t{};
        for (const auto& [kind, value] : entries)
            t[std::size_t(kind)] = value;
        return t;
    }
};

TEST_F(AllianceDeal, LengthAndWindowSlotTables) {
    EXPECT_EQ(Rules::AllianceLength(0), 42);
    EXPECT_EQ(Rules::AllianceLength(1), 14);
    EXPECT_EQ(Rules::AllianceLength(2), 0);
    const std::pair<int, int> clamp[] = {{-1, 10}, {0, 0}, {9, 9}, {10, 10}, {55, 10}};
    for (const auto& [in, out] : clamp)
        EXPECT_EQ(Rules::ClampToKind10(in), out) << in;
}

// unStart: the acting player gets the plain length, the other one day more; the slot is the one
// the other alliance leaves free; the pool starts empty, marked where either partner has the kind,
// and appraisal is shared. No draw.
TEST_F(AllianceDeal, StartTakesTheFreeSlotAndSharesAppraisal) {
    World().currentPlayer = 2;
    Ally(1, 3, 1);
    Player(0).trs[4] = 3;       // held
    Player(2).trs[9] = 0x80;    // appraised only
    Pool(0)[50] = 0x85;         // left over from an earlier alliance
    Rules::unStart(0, 2, 14);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(Player(0).union_p, 2);
    EXPECT_EQ(Player(2).union_p, 0);
    EXPECT_EQ(Player(0).union_d, 15u);
    EXPECT_EQ(Player(2).union_d, 14u);
    EXPECT_EQ(Player(0).union_t, 0u) << "player 1's alliance holds slot 1";
    EXPECT_EQ(Player(2).union_t, 0u);
    for (const int p : {0, 2})
        EXPECT_EQ(Player(p).flg & Rules::kJoinedFlag, Rules::kJoinedFlag);
    EXPECT_EQ(Pool(0)[4], 0x80u);
    EXPECT_EQ(Pool(0)[9], 0x80u);
    EXPECT_EQ(Pool(0)[50], 0u);
    EXPECT_EQ(Player(0).trs[4], 0x83u);
    EXPECT_EQ(Player(2).trs[4], 0x80u);
    EXPECT_EQ(Player(0).trs[9], 0x80u);

    // The first other player in index order decides: free -> slot 0, allied in slot 0 -> slot 1.
    Ally(0, 2, 0);
    Player(1).union_p = Player(3).union_p = -1;
    Rules::unStart(1, 3, 14);
    EXPECT_EQ(Player(1).union_t, 1u);
    EXPECT_EQ(Player(3).union_t, 1u);
}

// unExtend: the days start over, the slot stays and every kind held anywhere is marked in all three.
TEST_F(AllianceDeal, ExtendRestartsTheDaysAndMarksEveryKindHeld) {
    World().currentPlayer = 1;
    Ally(1, 3, 1, 2);
    Pool(1)[6] = 2;
    Player(3).trs[8] = 1;
    Rules::unExtend(1, 3, 42);
    EXPECT_EQ(Player(1).union_d, 42u);
    EXPECT_EQ(Player(3).union_d, 43u);
    EXPECT_EQ(Player(1).union_t, 1u);
    EXPECT_EQ(Pool(1)[6], 0x82u);
    EXPECT_EQ(Pool(1)[8], 0x80u);
    EXPECT_EQ(Player(1).trs[6], 0x80u);
    EXPECT_EQ(Player(3).trs[8], 0x81u);
    EXPECT_EQ(Player(1).trs[7], 0u);
}

// unLeave takes a quarter with one % 8 draw per non-empty kind looked at. Pool {3: 5, 7: 3} is 8,
// so two treasures. Draws from 5: 5 (%8 5, kind 3 passed), 176 (%8 0, kind 7 taken), 600 (%8 0,
// kind 3 taken). Player 0 already holds 99 of kind 7: it stays at 99, and the pool loses it anyway.
TEST_F(AllianceDeal, LeaveTakesAQuarterWithItsDraws) {
    Ally(0, 2, 0);
    Pool(0)[3] = 5;
    Pool(0)[7] = 0x83;
    Pool(0)[11] = 0x80;
    Player(0).trs[7] = 99;
    NextRandIs(5);
    Rules::unLeave(0, 2);
    EXPECT_EQ(Draws(), 3);
    EXPECT_EQ(Pool(0)[3], 0x84u);
    EXPECT_EQ(Pool(0)[7], 0x82u);
    EXPECT_EQ(Player(0).trs[3], 0x81u);
    EXPECT_EQ(Player(0).trs[7], 0x80u | 99u);
    EXPECT_EQ(Player(2).trs[3], 0u) << "the one left gets nothing";
    EXPECT_EQ(Player(2).trs[7], 0x80u) << "but shares the appraisal";
    EXPECT_EQ(Player(2).trs[11], 0x80u);
    EXPECT_EQ(Player(0).flg & Rules::kLeftFlag, Rules::kLeftFlag);
    EXPECT_EQ(Player(2).flg & Rules::kWasLeftFlag, Rules::kWasLeftFlag);
    EXPECT_EQ(Player(0).union_pw, 2);
    EXPECT_EQ(Player(2).union_pw, 0);
    for (const int p : {0, 2}) {
        EXPECT_EQ(Player(p).union_p, -1);
        EXPECT_EQ(Player(p).union_d, 0u);
    }
}

// A quarter of fewer than four is nothing: no draw, no treasure moved.
TEST_F(AllianceDeal, LeaveFromASmallPoolMovesNothing) {
    for (const unsigned count : {0u, 3u}) {
        Ally(1, 2, 0);
        Pool(0)[20] = count;
        Player(1).trs[20] = 0;
        NextRandIs(0);
        Rules::unLeave(1, 2);
        EXPECT_EQ(Draws(), 0) << count;
        EXPECT_EQ(Pool(0)[20], count);
        EXPECT_EQ(Player(1).trs[20], 0u);
    }
}

// unChange: b leaves c (taking its quarter) and allies with a in its old slot; c ends free with
// nothing. Pool 1 {3: 5, 7: 3}, draws from 5 as above: b takes kinds 7 and 3.
TEST_F(AllianceDeal, ChangeLeavesTheOldPartnerWithNothing) {
    World().currentPlayer = 0;
    Ally(1, 3, 1);
    Pool(1)[3] = 5;
    Pool(1)[7] = 3;
    Pool(1)[40] = 0x80;  // a kind appraised in the old alliance
    Player(0).trs[12] = 2;
    NextRandIs(5);
    Rules::unChange(0, 1, 14);
    EXPECT_EQ(Draws(), 3);
    EXPECT_EQ(Player(0).union_p, 1);
    EXPECT_EQ(Player(1).union_p, 0);
    EXPECT_EQ(Player(0).union_t, 1u);
    EXPECT_EQ(Player(0).union_d, 14u);
    EXPECT_EQ(Player(1).union_d, 15u);
    EXPECT_EQ(Player(3).union_p, -1);
    EXPECT_EQ(Player(3).union_d, 0u);
    EXPECT_EQ(Player(3).flg & Rules::kWasLeftFlag, Rules::kWasLeftFlag);
    EXPECT_EQ(Player(3).trs[3], 0u);
    EXPECT_EQ(Player(1).trs[3], 0x81u);
    EXPECT_EQ(Player(1).trs[7], 0x81u);
    EXPECT_EQ(Player(0).trs[3], 0x80u);
    EXPECT_EQ(Pool(1)[3], 0x84u);
    EXPECT_EQ(Pool(1)[7], 0x82u);
    EXPECT_EQ(Pool(1)[12], 0x80u);
    EXPECT_EQ(Player(1).trs[12], 0x80u);
    EXPECT_EQ(Pool(1)[40], 0x80u);
    EXPECT_EQ(Player(0).trs[40], 0x80u) << "the new partner shares the appraisal";
    EXPECT_EQ(Player(3).trs[40], 0x80u);
    for (const int p : {0, 1})
        EXPECT_EQ(Player(p).flg & Rules::kJoinedFlag, Rules::kJoinedFlag);
}

// unChangeBoth: both leave, the new pair takes b's slot, and the pools merge. With one kind in each
// pool every pick takes it, so the counts do not depend on the draws: 99 - 24 = 75 stays in each
// pool, and the merged 150 is held at 99 apart from the mark; the other slot is empty.
TEST_F(AllianceDeal, ChangeBothMergesThePoolsAtMost99) {
    World().currentPlayer = 0;
    Ally(0, 2, 0);
    Ally(1, 3, 1);
    Pool(0)[30] = 0x80 | 99;
    Pool(1)[30] = 99;
    Pool(1)[31] = 0x80;
    Rules::unChangeBoth(0, 1, 14);
    EXPECT_EQ(Player(0).union_t, 1u);
    EXPECT_EQ(Player(1).union_t, 1u);
    EXPECT_EQ(Player(0).union_p, 1);
    EXPECT_EQ(Player(2).union_p, -1);
    EXPECT_EQ(Player(3).union_p, -1);
    EXPECT_EQ(Pool(1)[30], 0x80u | 99u);
    EXPECT_EQ(Pool(1)[31], 0x80u) << "both were marked for kind 31 when player 1 left";
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Pool(0)[i], 0u) << i;
    EXPECT_EQ(Player(0).trs[30], 0x80u | 24u);
    EXPECT_EQ(Player(1).trs[30], 0x80u | 24u);
    EXPECT_EQ(Player(2).trs[30], 0x80u);
    EXPECT_EQ(Rules::unTreasureTotal(0), 99);
    EXPECT_EQ(Rules::unTreasureTotal(1), 99);
}

TEST_F(AllianceDeal, TreasureTotalCountsThePoolOfThePlayersSlot) {
    Ally(1, 2, 1);
    Pool(1)[0] = 0x80 | 7;
    Pool(1)[99] = 5;
    Pool(0)[5] = 40;
    EXPECT_EQ(Rules::unTreasureTotal(1), 12);
    EXPECT_EQ(Rules::unTreasureTotal(2), 12);
}

// An empty pool deals nothing: no draw, and kinds only marked in the pool become appraised for both.
TEST_F(AllianceDeal, AnEmptyPoolGivesMarksOnlyAndNoDraw) {
    Rules::AllianceDeal deal(TableOf({{4, 0x80}}), TableOf({{9, 2}}), TableOf({}));
    NextRandIs(0);
    deal.DrawShares();
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(deal.Total(), 0);
    EXPECT_EQ(deal.Side(0)[4], 0x80u);
    EXPECT_EQ(deal.Side(1)[4], 0x80u);
    EXPECT_EQ(deal.Side(0)[9], 2u);
    EXPECT_EQ(deal.Pool()[4], 0u);
}

// Pool {2: 2, 7: 1}, three treasures. Draws from 5:
//   5 odd: the first side gets 2, the second 1.
//   176 (%10 6) kind 2 passed, 600 (%10 0) kind 7; 1688 even: the second side, whose share is spent.
//   4595 (5) kind 2 passed, kind 7 empty, again 12683 (3), 36113 (3), 106680 (0): kind 2, the first
//   side without a side draw.
//   327446, 1044046, 3454896, 11852562, 42108153 (6, 6, 6, 2, 3), 154747850 (0): kind 2, first side.
// The first side held 98 of kind 2: the first gives it 99, the second is lost.
TEST_F(AllianceDeal, ASpentShareSendsTheRestToTheOtherSideWithoutSideDraws) {
    Rules::AllianceDeal deal(TableOf({{2, 0x82}, {7, 1}}), TableOf({{2, 98}}), TableOf({}));
    ASSERT_EQ(deal.Total(), 3);
    NextRandIs(5);
    deal.DrawShares();
    EXPECT_EQ(deal.Share(0), 2);
    EXPECT_EQ(deal.Share(1), 1);
    std::vector<std::pair<int, int>> steps;
    while (deal.Total() > 0) {
        const Rules::AllianceDeal::Step s = deal.Next();
        steps.emplace_back(s.kind, s.side);
    }
    EXPECT_EQ(Draws(), 14);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{7, 1}, {2, 0}, {2, 0}}));
    EXPECT_EQ(deal.Side(0)[2], 0x80u | 99u);
    EXPECT_EQ(deal.Side(0)[7], 0x80u);
    EXPECT_EQ(deal.Side(1)[7], 0x81u);
    EXPECT_EQ(deal.Side(1)[2], 0x80u);
    EXPECT_EQ(deal.Share(0), 0);
    EXPECT_EQ(deal.Share(1), 0);
    EXPECT_EQ(deal.Pool()[2], 0u);
    EXPECT_EQ(deal.RecentCount(0), 2);
    EXPECT_EQ(deal.RecentCount(1), 1);

    unsigned pool[100] = {};
    Table first{}, second{};
    deal.WriteBack(pool, first, second);
    EXPECT_EQ(first, deal.Side(0));
    EXPECT_EQ(second, deal.Side(1));
    EXPECT_EQ(pool[7], 0u);
}

// Over many generator states: an odd total is decided by one draw, the shares differ by at most one
// and are all handed out, the pool ends empty, and each side's list holds its last six kinds.
TEST_F(AllianceDeal, SharesDifferByAtMostOneAndEachListKeepsTheLastSix) {
    const Table pool = TableOf({{0, 3}, {5, 4}, {17, 0x82}, {60, 6}});  // 15 treasures
    for (std::uint32_t v = 0; v < 40; ++v) {
        Rules::AllianceDeal deal(pool, Table{}, Table{});
        NextRandIs(v);
        deal.DrawShares();
        EXPECT_EQ(Draws(), 1);
        EXPECT_EQ(deal.Share(v % 2 == 1 ? 0 : 1), 8) << v;
        EXPECT_EQ(deal.Share(v % 2 == 1 ? 1 : 0), 7) << v;
        std::vector<int> got[2];
        while (deal.Total() > 0) {
            const Rules::AllianceDeal::Step s = deal.Next();
            got[s.side].push_back(s.kind);
        }
        EXPECT_EQ(got[v % 2 == 1 ? 0 : 1].size(), 8u) << v;
        for (int side = 0; side < 2; ++side) {
            ASSERT_EQ(deal.RecentCount(side), 6) << v;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(deal.Recent(side, i), got[side][got[side].size() - 6 + std::size_t(i)]) << v << "/" << side;
            int received = 0;
            for (const unsigned e : deal.Side(side))
                received += int(e & 0x7F);
            EXPECT_EQ(received, int(got[side].size()));
        }
        for (const unsigned e : deal.Pool())
            EXPECT_EQ(e, 0u);
    }
}

} // namespace AllianceDealTestLocal
