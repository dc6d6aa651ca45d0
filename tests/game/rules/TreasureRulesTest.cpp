/*
 * Exercises the treasure counts of single players and alliances, where an entry holds its count in
 * the low bits and a flag in 0x80. AddTreasure changes one entry, keeps its flag and returns the
 * new entry, while GetTreasureCount adds the player's own and the alliance's holdings.
 * CountTreasureKinds works on the current player and asks the bound Goods service for categories,
 * so both must be set first.
 */
#include "game/rules/Treasures.h"

#include "RulesFixture.h"
#include "foundation/core/Service.h"
#include "gamework/rules/Goods.h"

namespace TreasureRulesTestLocal {

using TreasureRules = RulesTest::GameFixture;

TEST_F(TreasureRules, AddingAndRemovingKeepsTheCountWithinZeroAndNinetyNine) {
    auto& trs = Player(1).trs;
    trs[5] = 0x80 | 3;
    EXPECT_EQ(Game::AddTreasure(1, 5, 2), 0x80u | 5);
    EXPECT_EQ(trs[93], 0x80u); // the array's entry 93 is flagged by every change
    EXPECT_EQ(Game::AddTreasure(1, 5, 200), 0x80u | 99);
    EXPECT_EQ(Game::AddTreasure(1, 5, -1), 0x80u | 98);
    // Removing more than is held leaves none, and the flag.
    EXPECT_EQ(Game::AddTreasure(1, 5, -150), 0x80u);
    trs[6] = 2;
    EXPECT_EQ(Game::AddTreasure(1, 6, -5), 0u);
    EXPECT_EQ(trs[6], 0u);
    EXPECT_EQ(Game::AddTreasure(1, 7, 0), 0u);
}

TEST_F(TreasureRules, AnAlliedPlayerGainsIntoTheAllianceAndLosesFromItsOwn) {
    // Partner 0 is a valid alliance, since -1 stands for none; union_t picks the shared array.
    Player(2).union_p = 0;
    Player(2).union_t = 1;
    Player(2).trs[40] = 4;
    auto& shared = World().unionTreasures[1];
    shared[40] = 1;
    // The gain gives 1 + 3 = 4 in the shared entry, and the player's own 4 stays, so the total
    // below is 8.
    EXPECT_EQ(Game::AddTreasure(2, 40, 3), 4u);
    EXPECT_EQ(shared[40], 4u);
    EXPECT_EQ(shared[93], 0x80u);
    EXPECT_EQ(Player(2).trs[93], 0u);
    EXPECT_EQ(Game::GetTreasureCount(2, 40), 8);

    EXPECT_EQ(Game::AddTreasure(2, 40, -2), 2u);
    EXPECT_EQ(Player(2).trs[40], 2u);
    EXPECT_EQ(shared[40], 4u);
    EXPECT_EQ(Player(2).trs[93], 0x80u);

    EXPECT_EQ(Game::GetTreasureCount(3, 40), 0); // not allied
    Enemy(10).p.name = "Guard";
    EXPECT_EQ(Game::GetTreasureCount(10, 40), 0); // enemies hold none
}

// Treasure categories 0-4 by number: 10-19 are category 1, 20-29 category 2 and so on.
class TreasureCategories : public GameWork::Goods {
public:
    int TreasureCategory(int id) override { return id / 10 % 5; }
};

TEST_F(TreasureRules, KindsCountUnflaggedHeldEntriesOfTheWantedCategories) {
    TreasureCategories goods;
    // goods is declared before the scope and so outlives it.
    Utility::Service<GameWork::Goods>::Scope bind(goods);
    World().currentPlayer = 0;
    auto& trs = Player(0).trs;
    trs[1] = 2;         // category 0
    trs[11] = 1;        // category 1
    trs[12] = 0x80 | 5; // flagged: not a kind
    trs[13] = 0x80;     // none held
    trs[21] = 3;        // category 2
    trs[41] = 1;        // category 4
    // Bit n of the mask admits category n. Entries 1, 11, 21 and 41 count once each, whatever
    // amount is held.
    EXPECT_EQ(Game::CountTreasureKinds(0x1F), 4);
    EXPECT_EQ(Game::CountTreasureKinds(0x02), 1);
    EXPECT_EQ(Game::CountTreasureKinds(0x15), 3);
    EXPECT_EQ(Game::CountTreasureKinds(0x14), 2);
    EXPECT_EQ(Game::CountTreasureKinds(0), 0);

    Player(0).union_p = 1;
    Player(0).union_t = 0;
    World().unionTreasures[0][14] = 1;
    World().unionTreasures[0][15] = 0x81;
    // The alliance's entry 14 joins the player's own 11; entry 15 holds one but is flagged, so it
    // stays out.
    EXPECT_EQ(Game::CountTreasureKinds(0x02), 2);
}

} // namespace TreasureRulesTestLocal
