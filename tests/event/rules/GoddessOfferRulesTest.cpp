// The goddess's offer rules on plain records: the order of the kinds, the owner test, the offer's
// question and the computer's answers with their draws (each draw chosen with NextRandIs and
// counted with the generator's counter).
#include "event/rules/GoddessOfferRules.h"
#include "game/rules/RulesFixture.h"
#include "gamework/rules/GoodsCategory.h"

#include <gtest/gtest.h>

#include <functional>

namespace GoddessOfferRulesTestLocal {

namespace Rules = Event::GoddessOfferRules;

// The fixture starts each test with no village owned by players 0 to 3, so a test that needs an
// owner has to name one itself.
class GoddessOffers : public RulesTest::GameFixture {
protected:
    // Owner 4 is none of the player indices 0 to 3 used below. Without this loop, the village
    // checks in the owner test could pass or fail on whatever owners the records held before.
    void SetUp() override {
        for (GameWork::VILLAGE& village : World().villages)
            village.owner = 4;
    }
};

// The first kind is drawn among the first four; then the kinds go round in their fixed order.
TEST_F(GoddessOffers, TheFirstKindIsNeverTreasureAndTheKindsGoRound) {
    // Sixteen draws go through the four remainders four times, so draw 5 has to give the same kind
    // as draw 1.
    for (std::uint32_t draw = 0; draw < 16; ++draw)
        EXPECT_EQ(Rules::FirstKind(draw), int(draw % 4)) << draw;
    // Starting at the village puts the step to treasure, which FirstKind never gives, at the
    // front. Each result feeds the next call, and the fifth step closes the circle.
    int k = Rules::kVillage;
    const int order[] = {Rules::kTreasure, Rules::kMoney, Rules::kGoods, Rules::kEquipment, Rules::kVillage};
    for (const int expected : order) {
        k = Rules::NextKind(k);
        EXPECT_EQ(k, expected);
    }
}

// The plain question opens each run of ten offers; the others are the "Hmm..." forms.
TEST_F(GoddessOffers, TheFirstAndEleventhOffersArePlain) {
    struct Row {
        // The count is of offers already refused, so the first offer has 0 and the eleventh has
        // 10.
        int kind, refusals;
        TextID text;
        bool extravagant;
    };
    // Counts 9, 10 and 11 pin both edges of the plain offer: the tenth offer is still extravagant,
    // the eleventh is plain and the twelfth is extravagant again. Goods, equipment and treasure
    // share plain text 1770, while money and village have their own.
    const Row rows[] = {
        {Rules::kMoney, 0, 1771, false},     {Rules::kGoods, 0, 1770, false},
        {Rules::kEquipment, 0, 1770, false}, {Rules::kVillage, 0, 1772, false},
        {Rules::kTreasure, 0, 1770, false},  {Rules::kMoney, 1, 1755, true},
        {Rules::kVillage, 9, 1756, true},    {Rules::kTreasure, 9, 1754, true},
        {Rules::kGoods, 10, 1770, false},    {Rules::kMoney, 11, 1755, true},
        {Rules::kVillage, 14, 1756, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Rules::OfferText(row.kind, row.refusals), row.text) << row.kind << "/" << row.refusals;
        EXPECT_EQ(Rules::Extravagant(row.refusals), row.extravagant) << row.refusals;
    }
}

// Only another player who is not the devil gives; a treasure entry that keeps only the mark of a
// treasure once held owns nothing.
TEST_F(GoddessOffers, OwnersAreOtherPlayersWithSomethingOfTheKind) {
    // The second argument is the current player, who is left out of the search. The records build
    // up from here on: the money given to players 0 and 2 stays, so the later success can only
    // come from player 3.
    EXPECT_FALSE(Rules::AnyOwner(Rules::kMoney, 0));
    Player(0).p.money = 100;
    EXPECT_FALSE(Rules::AnyOwner(Rules::kMoney, 0)) << "the current player's own money";
    Player(2).p.money = 100;
    // Bit 0x4 of flg marks the devil.
    Player(2).flg = 0x4;
    EXPECT_FALSE(Rules::AnyOwner(Rules::kMoney, 0)) << "the devil's money";
    Player(3).p.money = 1;
    EXPECT_TRUE(Rules::AnyOwner(Rules::kMoney, 0));

    Player(1).trs[40] = 0x80;
    EXPECT_FALSE(Rules::Owns(Rules::kTreasure, 1));
    EXPECT_FALSE(Rules::AnyOwner(Rules::kTreasure, 0));
    // 0x81 is the same mark with a count of one in the low bits, so the count alone turns the
    // answer.
    Player(1).trs[40] = 0x81;
    EXPECT_TRUE(Rules::AnyOwner(Rules::kTreasure, 0));

    EXPECT_FALSE(Rules::Owns(Rules::kGoods, 1));
    // Only the count is set and no magic slot is filled, so the count is what decides.
    Player(1).n_magic = 1;
    EXPECT_TRUE(Rules::Owns(Rules::kGoods, 1));
    EXPECT_FALSE(Rules::Owns(Rules::kEquipment, 1));
    // One filled slot is enough, here the defence magic.
    Player(1).p.m_def = 3;
    EXPECT_TRUE(Rules::Owns(Rules::kEquipment, 1));
    EXPECT_FALSE(Rules::Owns(Rules::kVillage, 1));
    World().villages[53].owner = 1;
    EXPECT_TRUE(Rules::Owns(Rules::kVillage, 1));
    // The same village no longer counts once its owner is the current player, and SetUp left the
    // others with none.
    EXPECT_FALSE(Rules::AnyOwner(Rules::kVillage, 1));
}

TEST_F(GoddessOffers, MoneyIsTheLargerHalfAndOneAcceptedOfferInSixteenIsWithdrawn) {
    // The half is rounded up: 5 splits into 2 and 3 and the offer is 3, so a single coin still
    // gives an offer of 1 and not 0.
    EXPECT_EQ(Rules::MoneyOffer(1), 1);
    EXPECT_EQ(Rules::MoneyOffer(5), 3);
    EXPECT_EQ(Rules::MoneyOffer(10), 5);
    // 0 and 32 are multiples of 16; 17 leaves 1.
    EXPECT_TRUE(Rules::Withdrawn(0));
    EXPECT_TRUE(Rules::Withdrawn(32));
    EXPECT_FALSE(Rules::Withdrawn(17));
}

// Each answer with the draw it is given (-1: no draw) and the draws it makes.
TEST_F(GoddessOffers, ComputerAnswersEveryKindWithItsDraws) {
    using GameWork::kGoodsArmor, GameWork::kGoodsAttackMagic, GameWork::kGoodsDefenceMagic,
        GameWork::kGoodsItem, GameWork::kGoodsMagic, GameWork::kGoodsShield, GameWork::kGoodsWeapon;
    // The equipment rows are measured against this gear, so changing an id here can turn their
    // expected answers.
    Player(0).weapon = 13; // attack 48
    Player(0).armor = 0;
    Player(0).shield = 25; // strength 58
    struct Row {
        const char* what;
        int draw;
        // Kept as a callable so that the rule runs only after the loop has set its draw; a value
        // computed in the table would draw too early.
        std::function<int()> answer;
        int expected;
        int draws;
    };
    // Refusals by price or strength use a draw that accepts in a neighbouring row: draw 1 takes
    // the dear item but not the one at 5000, so the whim cannot be the cause. They still expect
    // one draw, as the draw is made even when the goods settle the answer. TreasureAnswer takes a
    // treasure id, not the kind named in the label.
    const Row rows[] = {
        {"money below week x 5000", -1, [] { return Rules::MoneyAnswer(14999, 3); }, Rules::kRefuse, 0},
        {"money at week x 5000", -1, [] { return Rules::MoneyAnswer(15000, 3); }, Rules::kAccept, 0},
        {"dear item", 1, [] { return Rules::GoodsAnswer(kGoodsItem, 3); }, Rules::kAccept, 1},
        {"dear item on a whim", 8, [] { return Rules::GoodsAnswer(kGoodsItem, 3); }, Rules::kRefuse, 1},
        {"item at 5000", 1, [] { return Rules::GoodsAnswer(kGoodsItem, 20); }, Rules::kRefuse, 1},
        {"magic above 5000", 3, [] { return Rules::GoodsAnswer(kGoodsMagic, 2); }, Rules::kAccept, 1},
        {"magic at 500", 3, [] { return Rules::GoodsAnswer(kGoodsMagic, 3); }, Rules::kRefuse, 1},
        {"stronger weapon", 1, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsWeapon, 27); },
         Rules::kAccept, 1},
        {"stronger weapon on a whim", 4,
         [this] { return Rules::EquipmentAnswer(Player(0), kGoodsWeapon, 27); }, Rules::kRefuse, 1},
        {"weaker weapon", 1, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsWeapon, 5); },
         Rules::kRefuse, 1},
        {"equal weapon", 1, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsWeapon, 13); },
         Rules::kRefuse, 1},
        {"cursed weapon", 1, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsWeapon, 37); },
         Rules::kRefuse, 1},
        {"armour over none", 2, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsArmor, 27); },
         Rules::kAccept, 1},
        {"cursed armour", 2, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsArmor, 28); },
         Rules::kRefuse, 1},
        {"cursed shield", 2, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsShield, 26); },
         Rules::kRefuse, 1},
        {"attack magic", 1, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsAttackMagic, 3); },
         Rules::kRefuse, 1},
        {"defence magic", 1, [this] { return Rules::EquipmentAnswer(Player(0), kGoodsDefenceMagic, 3); },
         Rules::kRefuse, 1},
        {"village", 5, [] { return Rules::VillageAnswer(); }, Rules::kAccept, 1},
        {"village on a whim", 12, [] { return Rules::VillageAnswer(); }, Rules::kRefuse, 1},
        {"treasure of kind 0", -1, [] { return Rules::TreasureAnswer(5); }, Rules::kRefuse, 0},
        {"treasure of kind 1", 4, [] { return Rules::TreasureAnswer(0); }, Rules::kAccept, 1},
        {"treasure of kind 1 on a whim", 6, [] { return Rules::TreasureAnswer(0); }, Rules::kRefuse, 1},
        {"treasure of kind 2", 3, [] { return Rules::TreasureAnswer(1); }, Rules::kRefuse, 1},
        {"treasure of kind 3", -1, [] { return Rules::TreasureAnswer(2); }, Rules::kAccept, 0},
    };
    for (const Row& row : rows) {
        // Rows without a draw still set the generator, so that the count starts afresh and a stray
        // draw would show up as 1 instead of 0.
        NextRandIs(row.draw < 0 ? 7u : std::uint32_t(row.draw));
        EXPECT_EQ(row.answer(), row.expected) << row.what;
        EXPECT_EQ(Draws(), row.draws) << row.what;
    }
}

} // namespace GoddessOfferRulesTestLocal
