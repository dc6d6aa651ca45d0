// The item shop's pure rules: what refuses a purchase, which treasures the appraisal counts, reads
// and marks, the raid's prizes, and the treasure fusions.
#include "shop/rules/ItemShopRules.h"

#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ItemShopRulesTestLocal {

using Shop::ItemPurchase;

class ItemShopRules : public RulesTest::GameFixture {
protected:
    // Player 0's entries and the store of alliance 1, each as id -> entry.
    void Treasures(const std::map<int, unsigned>& own, const std::map<int, unsigned>& shared = {}) {
        Player(0).trs.fill(0);
        for (const auto& [id, entry] : own) Player(0).trs[std::size_t(id)] = entry;
        for (auto& entry : World().unionTreasures[1]) entry = 0;
        for (const auto& [id, entry] : shared) World().unionTreasures[1][id] = entry;
    }
    void Ally() {
        Player(0).union_p = 2;
        Player(0).union_t = 1;
    }
};

// The money is looked at first, then the pocket; a pocket limit above the 16 slots counts as 16.
TEST_F(ItemShopRules, APurchaseIsRefusedForMoneyBeforeThePocket) {
    struct Case {
        std::int64_t money;
        unsigned items, limit;
        ItemPurchase expected;
    };
    for (const Case& c : std::vector<Case>{{700, 3, 8, ItemPurchase::Allowed},
                                           {699, 3, 8, ItemPurchase::ShortMoney},
                                           {699, 8, 8, ItemPurchase::ShortMoney},
                                           {5000, 8, 8, ItemPurchase::PocketFull},
                                           {5000, 15, 20, ItemPurchase::Allowed},
                                           {5000, 16, 20, ItemPurchase::PocketFull}}) {
        Player(0).n_item = c.items;
        Player(0).m_item = c.limit;
        EXPECT_EQ(Shop::CheckItemPurchase(c.money, 700, Player(0)), c.expected) << c.money << " " << c.items << "/" << c.limit;
    }
}

// Counted: held (count bits) and not appraised (bit 7). The alliance's store counts only while the
// player is allied; the readings give the player's own first.
TEST_F(ItemShopRules, TheAppraisalCountsAndReadsTheUnappraisedKindsOwnThenAlliance) {
    Treasures({{5, 1}, {6, 0x81}, {7, 0x80}, {8, 3}, {99, 2}}, {{2, 1}, {5, 0x82}, {9, 4}});
    EXPECT_EQ(Shop::CountUnappraised(Player(0)), 3);
    EXPECT_EQ(Shop::UnappraisedReadings(Player(0), false), (std::vector<int>{5, 8, 99}));
    EXPECT_TRUE(Shop::UnappraisedReadings(Player(0), true).empty()) << "not allied: no store";
    Ally();
    EXPECT_EQ(Shop::CountUnappraised(Player(0)), 5);
    EXPECT_EQ(Shop::AppraisalFee(5), 500);
    EXPECT_EQ(Shop::UnappraisedReadings(Player(0), true), (std::vector<int>{2, 9}));
}

TEST_F(ItemShopRules, MarkingSetsTheAppraisedBitOnEveryHeldEntryOwnAndAlliance) {
    Treasures({{5, 1}, {6, 0x81}, {7, 0x80}, {8, 3}}, {{9, 4}});
    Ally();
    Shop::MarkAppraised(Player(0));
    EXPECT_EQ(Player(0).trs[5], 0x81u);
    EXPECT_EQ(Player(0).trs[6], 0x81u);
    EXPECT_EQ(Player(0).trs[7], 0x80u);
    EXPECT_EQ(Player(0).trs[8], 0x83u);
    EXPECT_EQ(Player(0).trs[0], 0u) << "an empty entry stays empty";
    EXPECT_EQ(World().unionTreasures[1][9], 0x84u);
    EXPECT_EQ(Shop::CountUnappraised(Player(0)), 0);
}

TEST_F(ItemShopRules, TheRaidPrizeIsTheDrawnEntryOfTheThirtyTwo) {
    for (const auto& [draw, prize] : std::vector<std::pair<std::uint32_t, int>>{{0, 2}, {1, 3}, {31, 49}, {32, 2}, {65, 3}})
        EXPECT_EQ(Shop::RaidPrize(draw), prize) << draw;
}

// Skull Stone: parts 21-24 make 20. A second copy of a part stays; the result is born appraised.
TEST_F(ItemShopRules, AFusionTakesOneOfEachPartAndGivesTheResultAppraised) {
    const Shop::FusionRecipe& skull = Shop::FusionRecipes[0];
    struct Case {
        std::string name;
        std::map<int, unsigned> own;
        bool allied;
        bool fuses;
    };
    for (const Case& c : std::vector<Case>{
             {"complete", {{21, 2}, {22, 0x81}, {23, 1}, {24, 1}}, false, true},
             {"held result", {{21, 1}, {22, 1}, {23, 1}, {24, 1}, {20, 98}}, false, true},
             {"a part missing", {{21, 1}, {22, 1}, {23, 0x80}, {24, 1}}, false, false},
             {"allied", {{21, 1}, {22, 1}, {23, 1}, {24, 1}}, true, false},
             {"result at 99", {{21, 1}, {22, 1}, {23, 1}, {24, 1}, {20, 99}}, false, false},
         }) {
        SCOPED_TRACE(c.name);
        Treasures(c.own);
        Player(0).union_p = -1;
        if (c.allied) Ally();
        ASSERT_EQ(Shop::CanFuse(Player(0), skull), c.fuses);
        if (!c.fuses) continue;
        const unsigned before = Player(0).trs[20] & 0x7F;
        Shop::Fuse(0, skull);
        EXPECT_EQ(Player(0).trs[20], 0x80u | (before + 1));
        EXPECT_EQ(Player(0).trs[21] & 0x7F, c.own.at(21) - 1);
        for (const int part : {22, 23, 24}) EXPECT_EQ(Player(0).trs[std::size_t(part)] & 0x7F, 0u) << part;
    }
}

} // namespace ItemShopRulesTestLocal
