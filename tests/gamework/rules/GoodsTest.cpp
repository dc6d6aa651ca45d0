/*
 * Pins the goods rules to known values: table rows, names, prices, icons, grudge, pocket order,
 * searches, rocks and use checks, then the computer player's discards, the arms comparison and the
 * item pose. Many tests walk a list of cases that set a few fields of the game state, call one
 * rule and compare its result, so a changed rule shows up as a named case. The state comes from
 * the fixture, but the item table, the current language and the board map word are shared beyond
 * it, and the fixture's destructor or a scope object puts them back. Fighter indices 0 to 3 are
 * players and higher ones are enemies, which many rules refuse or treat apart.
 */
#include "gamework/rules/Goods.h"

#include "foundation/text/GameText.h"
#include "game/rules/RulesFixture.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/ArmsComparison.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/CpuReceivePicks.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemPose.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicEffectTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/TreasureTable.h"
#include "gamework/rules/WeaponTable.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace GoodsTestLocal {

using namespace GameWork;
using Slots = std::array<unsigned int, 16>;

// Each dash is the three UTF-8 bytes of U+FF0D, so the two joined literals make 24 bytes. The text
// tests expect this string as the name of an empty row, which is different from the null returned
// for an id outside the table.
const char* const kDashes =
    "\xEF\xBC\x8D\xEF\xBC\x8D\xEF\xBC\x8D\xEF\xBC\x8D\xEF\xBC\x8D\xEF\xBC\x8D\xEF\xBC\x8D"
    "\xEF\xBC\x8D"; // eight full-width dashes

// The game texts in English for the life of the scope.
class EnglishTexts {
public:
    // The old language is saved in the initialiser list, before the body overwrites it. Language 1
    // is the same number the tests pass to GetTextLang for English.
    EnglishTexts() : m_previous(CurrentLanguage) { CurrentLanguage = 1; }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~EnglishTexts() { CurrentLanguage = m_previous; }

private:
    int m_previous;
};

// The goods rules over a game state of their own; the shared item table is as it starts again when
// the test ends (the pocket sort rewrites the Magic Meds' price in it).
class GoodsTest : public RulesTest::GameFixture {
protected:
    // The test framework builds and destroys one fixture per test, even after a failure, so the
    // reset belongs here. Without it a test that expects the Magic Meds at the starting price of 2
    // would depend on which sorts ran before it.
    ~GoodsTest() override { ItemTable = ItemTableRows; }

    Goods goods;
};

// The overloads flatten a row into plain ints so that one comparison covers the whole row and a
// failure prints all its values. The expected std::array deduces its length from its literals, so
// it must list exactly as many values as the overload returns, in the same order.
std::array<int, 6> Columns(const ItemRow& r) {
    return {r.name, r.description, r.price, r.grudge, r.group, r.mark};
}
std::array<int, 6> Columns(const MagicRow& r) {
    return {r.name, r.description, r.price, r.grudge, r.group, r.icon};
}
std::array<int, 6> Columns(const WeaponRow& r) {
    return {r.name, r.description, r.price, r.attack, r.type, r.model};
}
std::array<int, 5> Columns(const ArmorRow& r) {
    return {r.name, r.description, r.price, r.defence, r.markOffset};
}
std::array<int, 6> Columns(const ShieldRow& r) {
    return {r.name, r.description, r.price, r.strength, r.shape, r.special};
}
std::array<int, 6> Columns(const AttackMagicRow& r) {
    return {r.name, r.description, r.price, r.power, r.group, r.element};
}
std::array<int, 5> Columns(const DefenceMagicRow& r) {
    return {r.name, r.description, r.price, r.cut, r.group};
}
std::array<int, 4> Columns(const TreasureRow& r) {
    return {r.name, r.description, r.price, r.kind};
}

// A goods id is the row index in its table, so a row inserted or dropped in the middle would shift
// the ids after it. The sizes together with rows from the start, middle and end catch such a
// shift, not just a wrong value.
TEST_F(GoodsTest, TablesHaveTheirSizesAndRows) {
    EXPECT_EQ(ItemTable.size(), 66u);
    EXPECT_EQ(MagicTable.size(), 49u);
    EXPECT_EQ(MagicEffectTable.size(), 49u);
    EXPECT_EQ(WeaponTable.size(), 76u);
    EXPECT_EQ(ArmorTable.size(), 32u);
    EXPECT_EQ(ShieldTable.size(), 28u);
    EXPECT_EQ(AttackMagicTable.size(), 37u);
    EXPECT_EQ(DefenceMagicTable.size(), 16u);
    EXPECT_EQ(TreasureTable.size(), 100u);

    // Row 0 stands for an empty slot. In the item and magic tables it costs INT_MAX, more than
    // real goods, while the empty weapon and armour rows cost 0.
    EXPECT_EQ(Columns(ItemTable[0]), (std::array{3136, 1339, INT_MAX, 0, 0, 0}));
    EXPECT_EQ(Columns(ItemTable[1]), (std::array{3137, 1340, 600, 0, 0, 80}));
    EXPECT_EQ(Columns(ItemTable[18]), (std::array{3154, 1357, 800, 12, 3, 99}));
    EXPECT_EQ(Columns(ItemTable[38]), (std::array{3174, 1377, 2, 0, 2, 91}));
    // The four debit cards share one row content. The owner is told by the id alone: card 60 + n
    // belongs to player n, as the debit card test below relies on.
    for (int card = 60; card < 64; ++card)
        EXPECT_EQ(Columns(ItemTable[card]), (std::array{3196, 1399, 0, 0, 5, 0})) << card;
    EXPECT_EQ(Columns(ItemTable[64]), (std::array{3197, 1400, 2, 0, 5, 36}));
    EXPECT_EQ(Columns(ItemTable[65]), (std::array{3198, 1401, 2, 0, 2, 37}));

    EXPECT_EQ(Columns(MagicTable[0]), (std::array{3341, 1402, INT_MAX, 0, 0, 0}));
    EXPECT_EQ(Columns(MagicTable[45]), (std::array{3386, 1447, 100000, 0, 3, 151}));
    EXPECT_EQ(Columns(MagicTable[6]), (std::array{3347, 1408, 12800, 15, 11, 43}));
    EXPECT_EQ(MagicEffectTable[45].kind, 11); // Soul Shuffle swaps
    EXPECT_EQ(MagicEffectTable[45].param, 1);
    EXPECT_EQ(MagicEffectTable[27].kind, 10); // Army Attack
    EXPECT_EQ(MagicEffectTable[27].param, 2);

    EXPECT_EQ(Columns(WeaponTable[0]), (std::array{4677, 1584, 0, 0, 0, 0}));
    EXPECT_EQ(Columns(WeaponTable[36]), (std::array{4713, 1620, 6900, 166, 1, 3}));
    EXPECT_EQ(Columns(WeaponTable[55]), (std::array{4732, 1639, 42730, 75, 5, 16}));
    EXPECT_EQ(Columns(WeaponTable[75]), (std::array{4752, 1659, 2700, 144, 0, 1}));
    // Indexed by weapon type: type 0 (fists) gives icon 26, type 1 (swords) 22 and type 7 (bows)
    // 25, the icons that GetGoodsIcon is expected to return further down.
    EXPECT_EQ(WeaponIconTable, (std::array{26, 22, 23, 27, 28, 29, 24, 25}));

    EXPECT_EQ(Columns(ArmorTable[0]), (std::array{72, 1277, 0, 0, 0}));
    EXPECT_EQ(Columns(ArmorTable[31]), (std::array{103, 1308, 4, 128, 0}));
    EXPECT_EQ(Columns(ShieldTable[17]), (std::array{4190, 1470, 21000, 51, 2, 4}));
    EXPECT_EQ(Columns(ShieldTable[27]), (std::array{4200, 1480, 4, 97, 3, 1}));
    EXPECT_EQ(Columns(AttackMagicTable[22]), (std::array{57, 1262, 98000, 20, 5, 6}));
    // A description of 0 means the row has none, which is why the text test below skips zero
    // descriptions.
    EXPECT_EQ(Columns(AttackMagicTable[23]), (std::array{58, 0, 0, 5, 5, 0}));
    EXPECT_EQ(Columns(AttackMagicTable[36]), (std::array{71, 0, 0, 40, 5, 6}));
    EXPECT_EQ(Columns(DefenceMagicTable[15]), (std::array{1208, 1328, 200000, 0, 5}));
    EXPECT_EQ(Columns(TreasureTable[0]), (std::array{4334, 1484, 10000, 1}));
    EXPECT_EQ(Columns(TreasureTable[99]), (std::array{4433, 1583, 444444, 4}));
}

// Each weapon type owns a run of the held weapon models; the weapons of the type take them in turn.
TEST_F(GoodsTest, WeaponModelsFollowTheWeaponType) {
    struct Run {
        int first, count;
    };
    // The runs lie end to end: each starts where the one before stops, and together they cover
    // models 0 to 22.
    const std::array<Run, 8> runs = {{{0, 2}, {2, 5}, {7, 2}, {9, 2}, {11, 4}, {15, 3}, {18, 3}, {21, 2}}};
    std::array<int, 8> seen{};
    // Row 0 is left out because it has type 0 and would use up a turn in the fists' run, moving
    // every later fist weapon to the other model.
    for (int id = 1; id < kWeaponCount; ++id) {
        const WeaponRow& w = WeaponTable[std::size_t(id)];
        const Run run = runs[std::size_t(w.type)];
        // seen counts the weapons of this type met so far, and the post-increment uses the count
        // before this one. Swords run from model 2 over five models, so the first gets 2 + 0 % 5 =
        // 2 and the sixth 2 + 5 % 5 = 2 again. The result therefore depends on row order in the
        // table.
        EXPECT_EQ(w.model, run.first + seen[std::size_t(w.type)]++ % run.count) << "weapon " << id;
    }
}

// Every text a goods table names is in the text table, so no name or description shows empty.
TEST_F(GoodsTest, EveryNameAndDescriptionHasAnEnglishText) {
    std::vector<std::pair<int, int>> texts; // (TextID, row) of every table
    const auto add = [&texts](const auto& table) {
        for (std::size_t id = 0; id < table.size(); ++id) {
            texts.emplace_back(table[id].name, int(id));
            if (table[id].description != 0) texts.emplace_back(table[id].description, int(id));
        }
    };
    add(ItemTable);
    add(MagicTable);
    add(WeaponTable);
    add(ArmorTable);
    add(ShieldTable);
    add(AttackMagicTable);
    add(DefenceMagicTable);
    add(TreasureTable);
    for (const auto& [text, row] : texts)
        EXPECT_STRNE(GetTextLang(text, 1), "") << "text " << text << " of row " << row;
    // The 54 village names are not rows of a goods table, so the loop above does not reach them.
    // They fill the text ids 4547 to 4600 without a gap.
    for (int village = 0; village < 54; ++village)
        EXPECT_STRNE(GetTextLang(4547 + village, 1), "") << "village " << village;
    // These are the names of the empty rows. Counting back one text per row from the rows pinned
    // earlier gives them: attack magic 57 - 22 = 35, defence magic 1208 - 15 = 1193, shields 4190
    // - 17 = 4173. Armour 72 and weapons 4677 are pinned directly.
    for (const TextID emptyRow : {35, 72, 1193, 4173, 4677})
        EXPECT_STREQ(GetTextLang(emptyRow, 1), kDashes) << emptyRow;
}

TEST_F(GoodsTest, NamesByCategoryInTheCurrentLanguage) {
    EnglishTexts english;
    struct Case {
        int category, id;
        const char* name; // null: no name
    };
    // The null cases sit on the edges: 66 and 100 are the table sizes, one past the last valid id,
    // -1 is below the first, and 2048 is no goods category. Weapon 0 still has a name, because an
    // empty slot is a known row.
    const Case cases[] = {
        {kGoodsItem, 1, "Potion"},
        {kGoodsItem, 61, "\\pDebit Card"},
        {kGoodsMagic, 1, "Volt"},
        {kGoodsWeapon, 1, "Cheap Sword"},
        {kGoodsWeapon, 0, kDashes},
        {kGoodsArmor, 1, "Shabby Rags"},
        {kGoodsShield, 27, "Bloody Guard"},
        {kGoodsAttackMagic, 1, "\\pMeteor"},
        {kGoodsDefenceMagic, 1, "\\pM Guard"},
        {kGoodsTreasure, 0, "Flea's Heart"},
        // Real-world names are replaced by neutral ones.
        {kGoodsTreasure, 44, "Game Console"},
        {kGoodsTreasure, 86, "Thief's Wire"},
        {kGoodsWeapon, 55, "Rebound Rod"},
        {kGoodsItem, 66, nullptr},
        {kGoodsTreasure, 100, nullptr},
        {kGoodsMagic, -1, nullptr},
        {2048, 1, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = goods.GetGoodsName(c.category, c.id);
        if (!c.name)
            EXPECT_EQ(name, nullptr) << c.category << "/" << c.id;
        else
            EXPECT_STREQ(name, c.name) << c.category << "/" << c.id;
    }
    // The sentence spells out the item's name instead of inserting it, so a new name for treasure
    // 86 has to be changed in this text as well.
    EXPECT_STREQ(GetText(2519), "\\p%3c%s%0c has used\\n%3cThief's Wire%0c!");
}

// Mode 0 is the list price, 1 the cash price and 2 the card price. Weekly event 5 is the clearance
// sale and day 5 the Saturday.
TEST_F(GoodsTest, PricesByModeSaleWeekAndSaturday) {
    struct Case {
        int category, id, weekEvent, day, mode, price;
    };
    // The 1250 G shield shows the order of the steps. On a Saturday cash is 1250 * 3 / 4 = 937.5,
    // cut to 937, and the card price builds on that: 937 * 1.3 = 1218.1, cut to 1218. For the
    // empty slot INT_MAX * 3 does not fit in 32 bits, yet the expected value is the exact
    // quotient, and adding 30 % has to stop at INT_MAX.
    const Case cases[] = {
        // A Potion (600 G): the list price always; cash halves it in the clearance sale and takes
        // three quarters on a Saturday; the card adds 30 % to the cash price.
        {kGoodsItem, 1, 0, 0, 0, 600},
        {kGoodsItem, 1, 5, 5, 0, 600},
        {kGoodsItem, 1, 0, 0, 1, 600},
        {kGoodsItem, 1, 0, 0, 2, 780},
        {kGoodsItem, 1, 5, 0, 1, 300},
        {kGoodsItem, 1, 5, 0, 2, 390},
        {kGoodsItem, 1, 0, 5, 1, 450},
        {kGoodsItem, 1, 0, 5, 2, 585},
        {kGoodsItem, 1, 5, 5, 2, 390}, // a Saturday in the sale week is only the sale
        {kGoodsItem, 1, 4, 5, 1, 450}, // another weekly event is no sale
        // The Hero Shield (1250 G): each step truncates.
        {kGoodsShield, 23, 5, 0, 2, 812},
        {kGoodsShield, 23, 0, 5, 1, 937},
        {kGoodsShield, 23, 0, 5, 2, 1218},
        {kGoodsShield, 23, 0, 0, 2, 1625},
        {kGoodsMagic, 44, 0, 5, 2, 97500},
        {kGoodsWeapon, 35, 0, 5, 2, 418860},
        {kGoodsArmor, 30, 5, 0, 1, 75000},
        {kGoodsAttackMagic, 19, 0, 0, 2, 577200},
        {kGoodsDefenceMagic, 15, 0, 0, 0, 200000},
        // Treasures are not sold; unknown goods cost nothing.
        {kGoodsTreasure, 98, 0, 0, 0, 0},
        {kGoodsTreasure, 98, 0, 0, 2, 0},
        {kGoodsItem, 66, 0, 0, 0, 0},
        {2048, 1, 0, 0, 0, 0},
        // The empty slot's price stays within the int range.
        {kGoodsItem, 0, 0, 0, 2, INT_MAX},
        {kGoodsItem, 0, 0, 5, 1, 1610612735},
    };
    for (const Case& c : cases) {
        // Both fields are written for every case, so a sale or Saturday set by one case cannot
        // leak into the next.
        World().turn.w_event = c.weekEvent;
        World().turn.day = c.day;
        EXPECT_EQ(goods.GetGoodsPrice(c.category, c.id, c.mode), c.price)
            << c.category << "/" << c.id << " event " << c.weekEvent << " day " << c.day << " mode "
            << c.mode;
    }
}

TEST_F(GoodsTest, TypesIconsAndPowersByCategory) {
    struct Case {
        int category, id, type, icon, power;
    };
    // The type is the table's group, weapon type or shield shape, and the power is the attack,
    // defence, strength or attack magic power. Items, field magic, defence magic and treasures
    // report power 0. The armour icons follow the type as 31 + type. An unknown id or category
    // gives 0 three times, so a 0 type alone cannot tell fists from unknown goods.
    const Case cases[] = {
        {kGoodsItem, 1, 0, 80, 0},     {kGoodsItem, 48, 5, 36, 0},       {kGoodsMagic, 6, 11, 43, 0},
        {kGoodsWeapon, 9, 0, 26, 30},  // fists
        {kGoodsWeapon, 1, 1, 22, 2},   // a sword
        {kGoodsWeapon, 4, 2, 23, 12},  // an axe
        {kGoodsWeapon, 2, 3, 27, 4},   // a knife
        {kGoodsWeapon, 3, 4, 28, 8},   // a club
        {kGoodsWeapon, 5, 5, 29, 16},  // a rod
        {kGoodsWeapon, 14, 6, 24, 54}, // a spear
        {kGoodsWeapon, 7, 7, 25, 25},  // a bow
        {kGoodsArmor, 3, 2, 33, 5},    {kGoodsArmor, 5, 0, 31, 12},      {kGoodsArmor, 4, 1, 32, 9},
        {kGoodsShield, 17, 2, 30, 51}, {kGoodsAttackMagic, 4, 8, 44, 4}, {kGoodsDefenceMagic, 2, 5, 45, 0},
        {kGoodsTreasure, 5, 0, 0, 0},  {kGoodsWeapon, 76, 0, 0, 0},      {2048, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(goods.GetGoodsType(c.category, c.id), c.type) << c.category << "/" << c.id;
        EXPECT_EQ(goods.GetGoodsIcon(c.category, c.id), c.icon) << c.category << "/" << c.id;
        EXPECT_EQ(goods.GetGoodsPower(c.category, c.id), c.power) << c.category << "/" << c.id;
    }
}

// A debit card shows its owner's character in the owner's colour variant.
TEST_F(GoodsTest, DebitCardsShowTheirOwnersMarkByPalette) {
    // With three players left, card 63 has no owner, which the last check needs.
    state->players.resize(3);
    struct Case {
        unsigned int type;
        int palette, mark;
    };
    // The expected marks fit a simple rule: for palettes 1 to 3 and types below 8 the mark is 176
    // + 8 * (palette - 1) + type, so type 3 in palette 2 gives 176 + 8 + 3 = 187. In palette 0, or
    // for types 8 and 9, the mark is the type itself.
    const Case cases[] = {{3, 2, 187}, {3, 0, 3}, {7, 1, 183}, {0, 3, 192}, {8, 2, 8}, {9, 0, 9}};
    for (const Case& c : cases) {
        Player(2).p.type = c.type;
        Player(2).paletteIndex = c.palette;
        EXPECT_EQ(goods.GetGoodsIcon(kGoodsItem, 62), c.mark)
            << "type " << c.type << " palette " << c.palette;
    }
    EXPECT_EQ(goods.GetGoodsIcon(kGoodsItem, 60), 0) << "player 0: type 0, palette 0";
    EXPECT_EQ(goods.GetGoodsIcon(kGoodsItem, 63), 0) << "a card of no player";
}

TEST_F(GoodsTest, GrudgeFollowsHeelRingStPatienceAndHateEssence) {
    struct Case {
        const char* what;
        int category, id;
        unsigned int heelRing, ownPatience, ownHate, allianceHeelRing;
        int added;
    };
    // The user's Heel Ring halves first, then the target's own treasures decide: more St Patience
    // than Hate Essence halves again, fewer doubles, equal counts change nothing. A Trap's 12
    // becomes 6 and then 3 in the second case. Holding two Heel Rings still halves just once: 12 /
    // 2 = 6, doubled back to 12.
    const Case cases[] = {
        {"a Trap, nothing held", kGoodsItem, 18, 0, 0, 0, 0, 12},
        {"a Trap by a Heel Ring holder on two St Patience and one Hate Essence", kGoodsItem, 18, 1, 2, 1, 0,
         3},
        {"more Hate Essence doubles", kGoodsItem, 18, 0, 1, 2, 0, 24},
        {"equal counts leave it", kGoodsItem, 18, 0, 3, 3, 0, 12},
        {"the Heel Ring halves, then Hate Essence doubles", kGoodsItem, 18, 2, 0, 1, 0, 12},
        {"the alliance's Heel Ring counts", kGoodsItem, 19, 0, 0, 0, 1, 7},
        {"halving an odd value drops the half", kGoodsMagic, 7, 1, 1, 0, 0, 0},
        {"field magic", kGoodsMagic, 2, 0, 0, 0, 0, 18},
        {"goods without grudge", kGoodsItem, 1, 0, 0, 2, 0, 0},
        {"equipment gathers none", kGoodsWeapon, 1, 0, 0, 2, 0, 0},
        {"an unknown item", kGoodsItem, 66, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Player(0).trs[kTreasureHeelRing] = c.heelRing;
        // A union_p of -1 means no partner. union_t picks the row of unionTreasures, so the count
        // has to be stored in row 1 for the alliance case to find it.
        Player(0).union_p = c.allianceHeelRing ? 0 : -1;
        Player(0).union_t = 1;
        World().unionTreasures[1][kTreasureHeelRing] = c.allianceHeelRing;
        Player(2).trs[kTreasureStPatience] = c.ownPatience;
        // If the flag were counted, Hate Essence would be at least 128 in every case and the plain
        // Trap would give 24 instead of 12.
        Player(2).trs[kTreasureHateEssence] = 0x80 | c.ownHate; // the flag bit is no count
        Player(2).grudge = 100;
        EXPECT_EQ(goods.AddGrudge(c.category, c.id, 0, 2), c.added) << c.what;
        // The returned amount and the stored total are checked separately, because the rule has to
        // do both: report what it added and change the target's record.
        EXPECT_EQ(Player(2).grudge, 100u + unsigned(c.added)) << c.what;
    }
}

TEST_F(GoodsTest, EnemiesGatherAndCauseNoGrudge) {
    // The pairs cover an enemy as user, an enemy as target and no user at all. Item 19 is a good
    // probe because it does carry grudge between players, as the alliance case above shows, so a 0
    // here comes from who is involved.
    for (const auto& [user, target] : {std::pair{4, 1}, {1, 4}, {10, 1}, {1, 62}, {-1, 1}}) {
        Player(1).grudge = 5;
        EXPECT_EQ(goods.AddGrudge(kGoodsItem, 19, user, target), 0) << user << " on " << target;
        EXPECT_EQ(Player(1).grudge, 5u);
    }
}

TEST_F(GoodsTest, CursedArmsAreSixWeaponsThreeArmoursAndOneShield) {
    struct Case {
        int category, id;
        bool cursed;
    };
    // The cursed ids are tested with their close neighbours, so a range check in place of the
    // exact ids would fail. Ids such as 37 and 28 return as an item and a spell to show that the
    // category decides too.
    const Case cases[] = {
        {kGoodsWeapon, 37, true},    {kGoodsWeapon, 38, true},  {kGoodsWeapon, 46, true},
        {kGoodsWeapon, 49, true},    {kGoodsWeapon, 55, true},  {kGoodsWeapon, 57, true},
        {kGoodsWeapon, 36, false},   {kGoodsWeapon, 56, false}, {kGoodsWeapon, 58, false},
        {kGoodsWeapon, 0, false},    {kGoodsArmor, 28, true},   {kGoodsArmor, 29, true},
        {kGoodsArmor, 30, true},     {kGoodsArmor, 27, false},  {kGoodsArmor, 31, false},
        {kGoodsShield, 26, true},    {kGoodsShield, 25, false}, {kGoodsShield, 27, false},
        {kGoodsItem, 37, false},     {kGoodsMagic, 28, false},  {kGoodsAttackMagic, 26, false},
        {kGoodsTreasure, 55, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(goods.IsSpecialArms(c.category, c.id), c.cursed) << c.category << "/" << c.id;
}

TEST_F(GoodsTest, EnemyJobsByRankAndItemsThatAreNeverBought) {
    // The list is indexed by rank. It is not in ascending order (rank 4 gives 67, rank 5 gives
    // 65), so the job cannot be computed by adding the rank to a base.
    const int jobs[] = {46, 47, 48, 64, 67, 65, 66};
    for (int rank = 0; rank < 7; ++rank) {
        // GetEnemyJob counts enemies from 0, while Enemy takes the fighter index, so enemy 7 is
        // fighter 4 + 7.
        Enemy(4 + 7).rank = rank;
        EXPECT_EQ(goods.GetEnemyJob(7), jobs[rank]) << rank;
    }
    Enemy(4 + 7).rank = 7;
    EXPECT_EQ(goods.GetEnemyJob(7), -1);
    Enemy(4 + 7).rank = -1;
    EXPECT_EQ(goods.GetEnemyJob(7), -1);
    EXPECT_EQ(goods.GetEnemyJob(59), -1);

    for (int id = 0; id < kItemCount; ++id) {
        const bool excluded = id == 51 || id == 52 || id == 53 || (id >= 60 && id <= 63);
        // The result is -1 for goods that are never bought and 0 for the others, so it must not be
        // read as "true means allowed".
        EXPECT_EQ(goods.IsExcludedGoods(id), excluded ? -1 : 0) << id;
    }
}

TEST_F(GoodsTest, SortPricesMagicMedsFromMoneyAndPutsEmptySlotsLast) {
    Player(1).item = {0, 5, 0, 1, 38};
    Player(1).n_item = 5;
    Player(1).p.money = 100;
    goods.SortItems(1);
    // The Magic Meds are priced at four times the holder's money before sorting: 4 * 100 = 400,
    // which is below the Potion's 600 and puts them first. The count drops from 5 to 3 because the
    // two zero slots no longer lie between goods.
    EXPECT_EQ(Player(1).item, (Slots{38, 1, 5}));
    EXPECT_EQ(Player(1).n_item, 3u);
    EXPECT_EQ(ItemTable[38].price, 400);
    // The price stays in the shared table: every reader sees it.
    EXPECT_EQ(goods.GetGoodsPrice(kGoodsItem, 38, 0), 400);

    struct Case {
        int money, price;
    };
    // The price is held between 2 and 1999998. 499999 * 4 = 1999996 still fits, 500000 * 4 =
    // 2000000 is cut to the upper limit, and no money or a debt gives 2. At 999999999 the product
    // would exceed the int range, so the limit has to work before a 32-bit overflow can happen.
    for (const Case& c :
         {Case{0, 2}, {-999999999, 2}, {499999, 1999996}, {500000, 1999998}, {999999999, 1999998}}) {
        Player(1).item = {39, 38};
        Player(1).n_item = 2;
        Player(1).p.money = c.money;
        goods.SortItems(1);
        EXPECT_EQ(ItemTable[38].price, c.price) << c.money;
    }
    EXPECT_EQ(Player(1).item, (Slots{39, 38})) << "1999998 sorts after 300";

    // Another player's sort keeps the price where the holder's left it.
    Player(2).item = {5, 1};
    // This pocket holds no Magic Meds, so sorting it leaves their price alone. Player 2's money
    // plays no part.
    Player(2).n_item = 2;
    goods.SortItems(2);
    EXPECT_EQ(ItemTable[38].price, 1999998);
    EXPECT_EQ(Player(2).item, (Slots{1, 5}));
}

TEST_F(GoodsTest, SortKeepsTheOrderOfEqualPricesAndCountsEverySlot) {
    // 31, 29, 39 and 30 all cost 300.
    Player(0).item = {31, 1, 29, 39, 0, 30};
    goods.SortItems(0);
    // The sort is stable: the four goods at 300 keep the order they had in the pocket, ahead of
    // the Potion at 600. The count comes from the slots, as n_item was never set here.
    EXPECT_EQ(Player(0).item, (Slots{31, 29, 39, 30, 1}));
    EXPECT_EQ(Player(0).n_item, 5u);
    Player(0).item = {30, 29};
    goods.SortItems(0);
    // Id 30 stays before 29, which proves that ids do not break a tie between equal prices.
    EXPECT_EQ(Player(0).item, (Slots{30, 29}));

    // A filled last slot comes to the front however stale n_item is.
    Player(0).item = {};
    // Slot 15 is the last of the 16. A sort that trusted n_item, here 0, would never look at it
    // and the item would be lost.
    Player(0).item[15] = 2;
    Player(0).n_item = 0;
    goods.SortItems(0);
    EXPECT_EQ(Player(0).item, (Slots{2}));
    EXPECT_EQ(Player(0).n_item, 1u);

    // Spells: 1 and 15 cost 300, 38 costs 400, 2 costs 10000.
    Player(0).magic = {0, 2, 0, 38, 1, 15};
    goods.SortMagic(0);
    EXPECT_EQ(Player(0).magic, (Slots{1, 15, 38, 2}));
    EXPECT_EQ(Player(0).n_magic, 4u);

    // An id no table knows (a damaged record) stays before the empty slots.
    Player(0).item = {200, 0, 1};
    goods.SortItems(0);
    // GetGoodsPrice gives 0 for an unknown id, which would place it first. The sort must therefore
    // use another key for such an id, above real prices and below that of an empty slot.
    EXPECT_EQ(Player(0).item, (Slots{1, 200}));
    EXPECT_EQ(Player(0).n_item, 2u);

    // Players that are not there are left alone.
    goods.SortItems(4);
    // Nothing is compared here; it is enough that indices just outside the player range return
    // without touching a record.
    goods.SortMagic(-1);
}

// FindGoods returns 1 for found and 0 for not found. Mode 0 looks, mode 1 also removes, and mode 2
// asks for an entry that may be used now. Weapons and treasures are not kept in these pockets, so
// they give 0.
TEST_F(GoodsTest, FindGoodsFindsRemovesOrLooksForAUsableEntry) {
    PlayerParam& pp = Player(1);
    pp.item = {1, 5, 1, 38};
    pp.n_item = 3; // slot 3 is beyond the count
    pp.magic = {7, 9};
    pp.n_magic = 2;

    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 5, 0), 1);
    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 2, 0), 0);
    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 38, 0), 0) << "only the held slots are searched";
    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 5, 3), 1) << "any other mode finds";
    EXPECT_EQ(goods.FindGoods(1, kGoodsMagic, 9, 0), 1);
    EXPECT_EQ(goods.FindGoods(1, kGoodsMagic, 1, 0), 0);
    EXPECT_EQ(goods.FindGoods(1, kGoodsWeapon, 1, 0), 0);
    EXPECT_EQ(goods.FindGoods(1, kGoodsTreasure, 1, 0), 0);
    EXPECT_EQ(goods.FindGoods(4, kGoodsItem, 1, 0), 0);
    EXPECT_EQ(goods.FindGoods(-1, kGoodsItem, 1, 0), 0);

    // Mode 1 removes the first of two and sorts again.
    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 1, 1), 1);
    // Removing the first Potion leaves 5, 1 and the 38 from slot 3. The sort that follows reads
    // all slots and recounts, so item 38, which was beyond n_item before, now counts and the total
    // is 3 again, not 2.
    EXPECT_EQ(pp.item, (Slots{38, 1, 5})) << "the Magic Meds costs its table price of 2";
    EXPECT_EQ(pp.n_item, 3u);
    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 2, 1), 0);
    EXPECT_EQ(pp.item, (Slots{38, 1, 5}));
    EXPECT_EQ(goods.FindGoods(1, kGoodsMagic, 7, 1), 1);
    EXPECT_EQ(pp.magic, (Slots{9}));
    EXPECT_EQ(pp.n_magic, 1u);

    // Mode 2 asks the quiet use check of every entry it finds until one may be used.
    struct SecondUsable : Goods {
        // Replaces the virtual item check so the test can record how often FindGoods asks and with
        // which quiet mode. The verdict goes through m_useResult, not the returned text, which is
        // empty whether the item is refused or allowed.
        std::string CheckUseItem(int item, int quiet) override {
            checks.push_back({item, quiet});
            // The first check is refused and the second allowed, so FindGoods succeeds only if it
            // goes on to the second equal entry after a refusal.
            m_useResult = checks.size() == 2 ? 0 : -1;
            return {};
        }
        std::vector<std::pair<int, int>> checks;
    } usable;
    pp.item = {21, 21, 1};
    pp.n_item = 3;
    EXPECT_EQ(usable.FindGoods(1, kGoodsItem, 21, 2), 1);
    EXPECT_EQ(usable.checks, (std::vector<std::pair<int, int>>{{21, 2}, {21, 2}}));
    // The verdict depends on the length of this list, so clearing it makes the next check a first
    // one again, which is refused. With one Potion in the pocket there is no second entry to try.
    usable.checks.clear();
    EXPECT_EQ(usable.FindGoods(1, kGoodsItem, 1, 2), 0);
    EXPECT_EQ(usable.checks, (std::vector<std::pair<int, int>>{{1, 2}}));
    // With the real checks: a Panacea with nothing to cure is not usable, a held spell is.
    World().currentPlayer = 1;
    // The real checks read the fighter from World().currentPlayer instead of taking a parameter,
    // which is why it is set to the searched player first. Otherwise another fighter's statuses
    // would decide.
    EXPECT_EQ(goods.FindGoods(1, kGoodsItem, 21, 2), 0);
    EXPECT_EQ(goods.FindGoods(1, kGoodsMagic, 9, 2), 1);
}

TEST_F(GoodsTest, PlaceRockTakesTheSquareALifetimeFromOneDrawAndTheNeighbours) {
    std::vector<std::pair<int, int>> asked;
    const Goods::SquareKinds kinds = [&asked](int x, int y) {
        asked.emplace_back(x, y);
        // Packs the coordinates into the answer, so attr shows which square was asked for each
        // side: (10, 19) gives 1019 and (9, 20) gives 920. A swapped pair of sides or of x and y
        // would change the numbers.
        return unsigned(x * 100 + y);
    };
    Player(1).p.cx = 10;
    Player(1).p.cy = 20;
    Player(1).p.map = 2;
    // The lifetime is the player count times (4 + the lowest bit of the draw). Draw 7 is odd,
    // giving 4 * 5 = 20; draw 4 is even, giving 4 * 4 = 16.
    for (const auto& [draw, turns] : {std::pair{7u, 20u}, {4u, 16u}}) {
        NextRandIs(draw);
        asked.clear();
        goods.PlaceRock(kinds, 1, 2);
        EXPECT_EQ(Draws(), 1);
        const ROCK& rock = World().rocks[2];
        EXPECT_EQ(rock.cx, 10u);
        EXPECT_EQ(rock.cy, 20u);
        EXPECT_EQ(rock.map, 2u);
        EXPECT_EQ(rock.turn, turns) << "four players, 4 + the draw's lowest bit each";
        EXPECT_EQ(rock.attr, (std::array<unsigned int, 4>{1019, 1021, 920, 1120}));
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{10, 19}, {10, 21}, {9, 20}, {11, 20}}))
            << "above, below, left, right";
    }
    NextRandIs(3);
    // Fighter 4 is the first enemy and record 8 is one past the eight rocks. Both calls have to
    // leave before drawing, since a wasted random number would shift every later draw of the game.
    goods.PlaceRock(kinds, 4, 2);
    goods.PlaceRock(kinds, 1, 8);
    EXPECT_EQ(Draws(), 0) << "no rock for an enemy or a record that is not there";
}

TEST_F(GoodsTest, PlayerRocksFollowThePlayersThatAreRocksOnTheBoardMap) {
    state->players.resize(3);
    // The same kind for every square keeps this test about which records are written; the order of
    // the neighbours is checked above.
    const Goods::SquareKinds kinds = [](int, int) { return 9u; };
    PlayerParam& rockHere = Player(0);
    rockHere.p.status[18] = 3;
    rockHere.p.map = 1;
    rockHere.p.cx = 4;
    rockHere.p.cy = 5;
    Player(1).p.status[18] = 3; // a rock on another map
    Player(1).p.map = 2;
    Player(2).p.map = 1; // on the map, not a rock
    // Player n owns rock record 4 + n. The marker 77 in all four tells a record that was cleared
    // (0) from one that was left alone (77).
    for (int record = 4; record < 8; ++record)
        World().rocks[record].turn = 77;

    NextRandIs(1);
    goods.UpdatePlayerRocks(kinds, 1);
    // One draw proves that just one rock was placed: clearing the records of players 1 and 2 uses
    // no random number. Its odd value 1 gives 3 * (4 + 1) = 15 turns.
    EXPECT_EQ(Draws(), 1);
    const ROCK* rocks = World().rocks;
    EXPECT_EQ(rocks[4].cx, 4u);
    EXPECT_EQ(rocks[4].cy, 5u);
    EXPECT_EQ(rocks[4].map, 1u);
    EXPECT_EQ(rocks[4].turn, 15u) << "three players, five turns each";
    EXPECT_EQ(rocks[4].attr, (std::array<unsigned int, 4>{9, 9, 9, 9}));
    EXPECT_EQ(rocks[5].turn, 0u) << "cleared";
    EXPECT_EQ(rocks[6].turn, 0u) << "cleared";
    EXPECT_EQ(rocks[7].turn, 77u) << "no fourth player";
}

// ---- What a computer player gives up when received goods do not fit ----

// The slots of a pocket: the ids in order, the rest empty.
Slots Pocket(std::initializer_list<unsigned int> ids) {
    // The braces set all 16 slots to 0, the id of an empty slot. The copy does not check its
    // length, so callers must pass no more than 16 ids.
    Slots slots{};
    std::copy(ids.begin(), ids.end(), slots.begin());
    return slots;
}

TEST_F(GoodsTest, ComputerDiscardPickTakesTheFirstRuleThatFindsAnItemSlot) {
    struct Case {
        const char* name;
        Slots pocket;
        unsigned held;
        int player = 0;
        int money = 0;
        unsigned rank = 1;
        int pick;
    };
    // The pick is a slot index, not an id, and slot 0 is also the answer when no rule finds
    // anything. Several pockets satisfy two rules at once to fix their order: in {15, 3, 29} the
    // food in slot 2 wins over the warp in slot 0. For player 1, card 60 can go because it is
    // player 0's, while his own card 61 goes only as a last resort.
    const std::vector<Case> cases{
        {"a healing item held twice", Pocket({2, 1, 1, 23}), 4, 0, 0, 1, 1},
        {"an Elixir held once is no double", Pocket({2, 3, 23}), 3, 0, 0, 1, 2},
        {"food before warps", Pocket({15, 3, 29}), 3, 0, 0, 1, 2},
        {"a warp before the Potion beside an Elixir", Pocket({1, 2, 40}), 3, 0, 0, 1, 2},
        {"a Potion beside an Elixir", Pocket({3, 1, 2}), 3, 0, 0, 1, 1},
        {"a Grab Robot G with money", Pocket({3, 33}), 2, 0, 100, 1, 1},
        {"a Grab Robot G without money", Pocket({3, 33}), 2, 0, 0, 1, 0},
        {"a Contract when not last", Pocket({3, 44}), 2, 0, 0, 1, 1},
        {"a Contract when last", Pocket({3, 44}), 2, 0, 0, 4, 0},
        {"not the own card, an Antidote or what cannot go", Pocket({60, 47, 53, 3}), 4, 0, 0, 1, 3},
        {"another player's card", Pocket({60, 47, 3}), 3, 1, 0, 1, 0},
        {"the own card when only it and an Antidote can go", Pocket({50, 61, 47}), 3, 1, 0, 1, 1},
        {"nothing can go", Pocket({50, 51, 53, 54}), 4, 0, 0, 1, 0},
        {"only the held slots count", Pocket({50, 3}), 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        PlayerParam& pp = Player(c.player);
        // The pocket is passed separately and the player's own slots are not filled, but the
        // number of held slots, the money and the rank come from the player record. With four
        // players, rank 4 is the last place that keeps the Contract.
        pp.n_item = c.held;
        pp.p.money = c.money;
        pp.rank = c.rank;
        EXPECT_EQ(CpuReceivePicks::PickDropItem(c.player, c.pocket), c.pick) << c.name;
    }
}

TEST_F(GoodsTest, ComputerDiscardPickTakesTheFirstRuleThatFindsAMagicSlot) {
    struct Case {
        const char* name;
        Slots pocket;
        int mgc; // player 0's; the others have 50
        int pick;
    };
    // At mgc 50 all four players tie, so the weakest caster rule is off in every case except the
    // one with 10. That case takes the 36 in slot 1; with the tie the same pocket falls through to
    // slot 0.
    const std::vector<Case> cases{
        {"a hindering spell first", Pocket({1, 3, 16}), 50, 2},
        {"then Volt or Assault", Pocket({3, 7, 25}), 50, 2},
        {"attack spells for the weakest caster", Pocket({7, 36}), 10, 1},
        {"a tie is not the weakest", Pocket({7, 36}), 50, 0},
        {"a spell held twice", Pocket({5, 8, 8}), 50, 1},
        {"else the first spell", Pocket({5, 36}), 50, 0},
        {"an empty pocket", Pocket({}), 50, 0},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < 4; ++i)
            Player(i).p.mgc = 50;
        Player(0).p.mgc = c.mgc;
        // Counts the non-empty ids so that n_magic agrees with the pocket passed in; an empty
        // pocket gives 0.
        Player(0).n_magic = unsigned(std::count_if(c.pocket.begin(), c.pocket.end(), [](unsigned id) { return id; }));
        EXPECT_EQ(CpuReceivePicks::PickDropMagic(0, c.pocket), c.pick) << c.name;
    }
}

TEST_F(GoodsTest, ComputerDiscardPressesWalkTheTwoColumnListToEachPick) {
    using Press = CpuReceivePicks::Press;
    // The list has two columns, with slot = row * 2 + column, and the cursor starts on slot 0.
    // Right also leads from the right column back to the left, so no press to the left is needed.
    const Press right{0x8, 10}, down{0x2, 10}, up{0x1, 10}, confirm{0x10, 30};
    // Picks 11 (a Trap Dodger), 6 (a Town Warp) and 0 (a Revival): across and down, across and up,
    // straight up.
    PlayerParam& pp = Player(0);
    pp.item = Pocket({3, 50, 50, 50, 50, 50, 15, 50, 50, 50, 50, 23, 50, 50});
    pp.n_item = 14;
    // Slot 11 is row 5, right column: right, five times down, confirm. Slot 6 is row 3, left
    // column: right to change column, twice up, confirm. Slot 0 is three more rows up. The cursor
    // stays where the last confirm left it, so each walk starts from the previous pick.
    EXPECT_EQ(CpuReceivePicks::DropPresses(0, 3, false),
              (std::vector<Press>{right, down, down, down, down, down, confirm, right, up, up, confirm, up, up, up,
                                  confirm}));
    // A single pick is the first of the three.
    EXPECT_EQ(CpuReceivePicks::DropPresses(0, 1, false), (std::vector<Press>{right, down, down, down, down, down,
                                                                             confirm}));
    pp.magic = Pocket({5, 16});
    pp.n_magic = 2;
    // Slot 1 goes first, then right again leads from slot 1 back to slot 0 in the same row.
    EXPECT_EQ(CpuReceivePicks::DropPresses(0, 2, true), (std::vector<Press>{right, confirm, right, confirm}));
    pp.item = Pocket({3});
    pp.n_item = 1;
    EXPECT_EQ(CpuReceivePicks::DropPresses(0, 1, false), (std::vector<Press>{confirm}));
}

TEST_F(GoodsTest, ComputerEquipChoiceGivesUpTheWeakerOrTheCursedPiece) {
    using Press = CpuReceivePicks::Press;
    const std::vector<Press> keepReceived{{0x10, 30}};
    // The cursor starts on the choice that keeps the received piece, so keeping is a bare confirm
    // and giving it up needs one step down first.
    const std::vector<Press> giveUpReceived{{0x2, 10}, {0x10, 30}};
    struct Case {
        const char* name;
        int category, equipped, received, uses;
        std::vector<Press> presses;
    };
    const int weak = 1, strong = 20;
    // These checks guard the cases below. If the tables changed so that weapon 20 were weaker than
    // weapon 1 or cursed, the cases would test another rule than their names say, so the test
    // stops here.
    ASSERT_LT(goods.GetGoodsPower(kGoodsWeapon, weak), goods.GetGoodsPower(kGoodsWeapon, strong));
    ASSERT_FALSE(goods.IsSpecialArms(kGoodsWeapon, strong));
    // The received piece must be strictly stronger to be kept, so the same weapon is given up. A
    // curse on either side overrules strength: cursed weapon 55 has attack 75 against 2 and is
    // still refused. Magic is judged by price, and only while m_atk_n shows uses left; defence
    // magic looks at that same attack count.
    const std::vector<Case> cases{
        {"a stronger weapon", kGoodsWeapon, weak, strong, 0, keepReceived},
        {"a weaker weapon", kGoodsWeapon, strong, weak, 0, giveUpReceived},
        {"the same weapon", kGoodsWeapon, strong, strong, 0, giveUpReceived},
        {"a worn cursed weapon", kGoodsWeapon, 55, weak, 0, giveUpReceived},
        {"a stronger cursed weapon", kGoodsWeapon, weak, 55, 0, giveUpReceived},
        {"a cursed shield received", kGoodsShield, 1, 26, 0, giveUpReceived},
        {"a cheaper attack magic with uses", kGoodsAttackMagic, 2, 1, 3, giveUpReceived},
        {"a cheaper attack magic without uses", kGoodsAttackMagic, 2, 1, 0, keepReceived},
        {"a dearer attack magic", kGoodsAttackMagic, 1, 2, 3, keepReceived},
        {"a cheaper defence magic with attack uses", kGoodsDefenceMagic, 2, 1, 3, giveUpReceived},
        {"a treasure", kGoodsTreasure, 1, 2, 3, keepReceived},
    };
    for (const Case& c : cases) {
        Player(0).p.m_atk_n = c.uses;
        EXPECT_EQ(CpuReceivePicks::EquipChoicePresses(0, c.category, c.equipped, c.received), c.presses) << c.name;
    }
}

TEST_F(GoodsTest, ArmsComparisonShowsTheSignTheDifferenceAndTheColour) {
    using Line = ArmsComparison::Line;
    // The Broadsword (attack 39) against the Savage Sword (48): "AT+" 9 on the new one, stronger.
    ASSERT_EQ(goods.GetGoodsPower(kGoodsWeapon, 11), 39);
    ASSERT_EQ(goods.GetGoodsPower(kGoodsWeapon, 13), 48);
    // The arguments are the worn piece and then the new one. The difference is stored without a
    // sign, 48 - 39 = 9 in both directions, and the text id and colour tell which way it goes.
    // Armour and shields share the texts 3738 and 3739.
    EXPECT_EQ(ArmsComparison::Compare(kGoodsWeapon, 11, 13), (Line{3720, 9, ArmsComparison::kStronger}));
    EXPECT_EQ(ArmsComparison::Compare(kGoodsWeapon, 13, 11), (Line{3719, 9, ArmsComparison::kWeaker}));
    EXPECT_EQ(ArmsComparison::Compare(kGoodsWeapon, 11, 11), (Line{3718, 0, ArmsComparison::kSame}));
    const int a = goods.GetGoodsPower(kGoodsArmor, 2) - goods.GetGoodsPower(kGoodsArmor, 1);
    ASSERT_GT(a, 0);
    EXPECT_EQ(ArmsComparison::Compare(kGoodsArmor, 1, 2), (Line{3739, a, ArmsComparison::kStronger}));
    const int s = goods.GetGoodsPower(kGoodsShield, 2) - goods.GetGoodsPower(kGoodsShield, 1);
    ASSERT_GT(s, 0);
    EXPECT_EQ(ArmsComparison::Compare(kGoodsShield, 2, 1), (Line{3738, s, ArmsComparison::kWeaker}));
    // Goods without an arms comparison give a default Line, so a caller sees no text id instead of
    // a false "same".
    EXPECT_EQ(ArmsComparison::Compare(kGoodsAttackMagic, 1, 2), Line{});
    // Shown uses: none stays none; the unlimited-magic rule shows 99.
    EXPECT_EQ(ArmsComparison::ShownUses(0), 0);
    EXPECT_EQ(ArmsComparison::ShownUses(7), 7);
    // The unlimited rule changes the displayed number but must not invent uses: 0 stays 0, while
    // any real count such as 7 is expected to show as 99.
    state->rules.m_AMagicCount = Pev::AMagicCount(1);
    EXPECT_EQ(ArmsComparison::ShownUses(0), 0);
    EXPECT_EQ(ArmsComparison::ShownUses(7), 99);
}

// The board map word of the goods rules for the life of the scope.
class BoardMapIs {
public:
    // The rules keep a pointer to the map word, not its value, and it is shared by all Goods
    // objects. This object must therefore stay in place and alive while checks run, and must not
    // be copied, since the pointer would still lead to the first one.
    explicit BoardMapIs(std::int32_t map) : m_map(map), m_previous(Goods::BoardMapWord()) {
        Goods::SetBoardMapWord(&m_map);
    }
    // Puts back the earlier pointer, so nested scopes unwind in order and nothing points at m_map
    // once it is gone.
    ~BoardMapIs() { Goods::SetBoardMapWord(m_previous); }

private:
    std::int32_t m_map;
    const std::int32_t* m_previous;
};

struct UseCase {
    const char* what;
    int item;  // item id, or 256 + field-magic id
    int quiet; // 0, 1 or 2
    // Runs after the defaults are set and changes just the fields this case is about.
    std::function<void(GameWork::WorldRecord&, PlayerParam&)> set;
    // A positive value is the text id of the refusal, shown in quiet mode 0. A negative one means
    // refused without a text.
    int reason; // 0 usable
};

// Item ids stay below 66, so adding 256 keeps the spells apart from them and one list can hold
// both kinds.
constexpr int kMagic = 256;
constexpr int kCannot = 2482, kNoEffect = 2483, kSealed = 2484, kNoMoney = 2485;

TEST_F(GoodsTest, UseChecksGiveTheirResultAndReasonInEveryQuietMode) {
    EnglishTexts english;
    BoardMapIs overworld(2);
    using W = GameWork::WorldRecord;
    using P = PlayerParam;
    const auto none = [](W&, P&) {};
    // The returned function outlives this call, so slot and value are captured by copy; references
    // to them would dangle by the time the case runs.
    const auto status = [](int slot, int value) { return [slot, value](W&, P& pp) { pp.p.status[std::size_t(slot)] = value; }; };
    const auto onMap = [](int map) { return [map](W&, P& pp) { pp.p.map = map; }; };
    const auto week = [](int w) { return [w](W& world, P&) { world.turn.w_event = w; }; };
    // Where two rules apply, the expected reason fixes which comes first: the footrace beats the
    // seal, and the seal beats missing money. Quiet mode 1 lets goods pass that merely have no use
    // at this moment, such as a Potion at full HP, but still refuses a Revival. Paired cases mark
    // limits: 1 G against 2 G for Blackmail, and a rock turn of 0xFF against 0x100 for the
    // Mattock, which ignores the players' rocks in records 4 to 7.
    const std::vector<UseCase> cases = {
        // Sealed: every item and every field magic, before any other rule.
        {"sealed potion", 1, 0, [](W&, P& pp) { pp.p.status[7] = 1; pp.p.hp = 1; }, kSealed},
        {"sealed rugged rock", 57, 0, status(7, 1), kSealed},
        {"sealed blackmail", 53, 0, [](W&, P& pp) { pp.p.status[7] = 1; pp.p.money = 0; }, kSealed},
        {"sealed samaritan", kMagic + 30, 0, status(7, 1), kSealed},
        // The footrace week: movement items, warps and every field magic; it comes before the seal.
        {"footrace spinner", 4, 0, week(7), kCannot},
        {"footrace crystal", 8, 0, week(7), kCannot},
        {"footrace super spinner", 26, 0, week(7), kCannot},
        {"footrace town warp", 15, 0, week(7), kCannot},
        {"footrace guided warp", 17, 0, week(7), kCannot},
        {"footrace samaritan", kMagic + 30, 0, week(7), kCannot},
        {"footrace before seal", kMagic + 30, 0, [](W& w, P& pp) { w.turn.w_event = 7; pp.p.status[7] = 1; }, kCannot},
        {"footrace white arrow", 41, 0, week(7), 0},
        {"footrace potion", 1, 0, [](W& w, P& pp) { w.turn.w_event = 7; pp.p.hp = 1; }, 0},
        // Kind 0: medicine only with HP to heal, except in quiet mode 1.
        {"potion full", 1, 0, none, kNoEffect},
        {"potion full marking", 1, 1, none, 0},
        {"potion full computer", 1, 2, none, -1},
        {"elixir hurt", 2, 0, [](W&, P& pp) { pp.p.hp = 99; }, 0},
        // Kinds 1 and 2, and the spin statuses of kind 9.
        {"spinner", 4, 0, none, 0},
        {"sore feet", 5, 0, status(3, 1), kCannot},
        {"time out", 25, 0, status(24, 2), kCannot},
        {"snow overworld", 4, 0, week(4), kCannot},
        {"spin booster sore feet", 43, 0, status(3, 1), kCannot},
        {"mochi sore feet", 29, 0, status(3, 1), 0},
        // Kind 3: never on the field.
        {"revival", 3, 0, none, kCannot},
        {"revival quietly", 3, 1, none, -1},
        {"debit card", 60, 0, none, kCannot},
        // Kind 4.
        {"gold bug", 14, 0, none, 0},
        {"costume set", 42, 0, none, 0},
        {"mattock no rock", 40, 0, none, kNoEffect},
        {"mattock player rocks only", 40, 0, [](W& w, P&) { w.rocks[5].cx = 3; w.rocks[7].cx = 4; }, kNoEffect},
        {"mattock counted rock", 40, 0, [](W& w, P&) { w.rocks[2].cx = 3; w.rocks[2].turn = 0x100; }, kNoEffect},
        {"mattock rock", 40, 0, [](W& w, P&) { w.rocks[3].cx = 3; w.rocks[3].turn = 0xFF; }, 0},
        {"mattock rock marking", 40, 1, none, -1},
        {"field warp overworld", 45, 0, onMap(3), kCannot},
        {"field warp castle", 45, 0, onMap(6), kCannot},
        {"field warp dungeon", 45, 0, onMap(5), 0},
        {"contract", 44, 0, [](W&, P& pp) { pp.flg = 0x2; }, 0},
        {"contract not offered", 44, 0, none, kCannot},
        {"contract signed", 44, 0, [](W&, P& pp) { pp.flg = 0x10002; }, kCannot},
        {"contract allied", 44, 0, [](W&, P& pp) { pp.flg = 0x2; pp.union_p = 1; }, kCannot},
        // Kind 5.
        {"town warp", 15, 0, none, 0},
        {"town warp dungeon", 15, 0, onMap(4), kCannot},
        {"town warp blocked", 15, 0, status(14, 1), kCannot},
        {"store warp shop", 16, 0, [](W& w, P&) { w.turn.shop = 1; }, kCannot},
        {"town warp shop", 15, 0, [](W& w, P&) { w.turn.shop = 1; }, 0},
        // Kind 6.
        {"guided warp dungeon", 17, 0, onMap(4), kCannot},
        {"guided warp blocked", 17, 0, status(14, 1), kCannot},
        {"white arrow", 41, 0, status(14, 1), 0},
        {"white arrow dungeon", 41, 0, onMap(7), kCannot},
        {"white arrow event", 41, 0, [](W& w, P&) { w.turn.event = 3; }, kCannot},
        {"white arrow story 6", 41, 0, [](W& w, P&) { w.turn.story = 6; }, kCannot},
        {"rugged rock dungeon", 57, 0, onMap(5), 0},
        {"trap", 18, 0, onMap(5), 0},
        // Kind 8: cures only with something to cure, except in quiet mode 1.
        {"panacea nothing", 21, 0, status(2, 1), kNoEffect},
        {"panacea marking", 21, 1, none, 0},
        {"panacea cobra", 21, 0, status(8, 1), 0},
        {"panacea time out", 21, 0, status(24, 1), 0},
        {"soul mop curse 2", 22, 0, status(5, 2), kNoEffect},
        {"soul mop haunt 1", 22, 0, status(6, 1), 0},
        {"antidote nothing", 47, 0, status(5, 2), kNoEffect},
        {"antidote down", 47, 0, status(22, 1), 0},
        {"antidote slot 4", 47, 0, status(4, 1), 0},
        {"antidote curse 1", 47, 0, status(5, 1), 0},
        {"antidote seal is not cured", 47, 2, status(14, 1), -1},
        // Kind 10.
        {"blackmail 1 G", 53, 0, [](W&, P& pp) { pp.p.money = 1; }, kNoMoney},
        {"blackmail 2 G", 53, 0, [](W&, P& pp) { pp.p.money = 2; }, 0},
        {"blackmail 1 G marking", 53, 1, [](W&, P& pp) { pp.p.money = 1; }, 0},
        {"blackmail 1 G computer", 53, 2, [](W&, P& pp) { pp.p.money = 1; }, -1},
        // Field magic.
        {"samaritan", kMagic + 30, 0, onMap(5), 0},
        {"squall dungeon", kMagic + 12, 0, onMap(4), kCannot},
        {"squall overworld", kMagic + 12, 0, onMap(3), 0},
        {"assault dungeon", kMagic + 25, 0, onMap(4), 0},
        {"local assault dungeon", kMagic + 26, 0, onMap(4), kCannot},
        {"army attack dungeon", kMagic + 27, 0, onMap(5), kCannot},
        {"army attack quietly", kMagic + 27, 2, onMap(5), -1},
        {"empty magic", kMagic + 0, 0, none, 0},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world and player for every case, since the setters never undo their changes. The
        // defaults must follow this reset and come before c.set, or they would overwrite the
        // case's own values.
        state->world = GameWork::WorldRecord();
        Player(1) = PlayerParam();
        PlayerParam& pp = Player(1);
        // Set by hand so the player has no ally; otherwise the plain contract case could be
        // refused for being allied.
        pp.union_p = -1;
        pp.p.hp = pp.p.max_hp = 100;
        pp.p.money = 500;
        pp.p.map = 0;
        // Has to be set again after the reset above, because the checks take the fighter from here
        // and the case prepares player 1.
        World().currentPlayer = 1;
        c.set(World(), pp);
        const std::string text =
            c.item >= kMagic ? goods.CheckUseMagic(c.item - kMagic, c.quiet) : goods.CheckUseItem(c.item, c.quiet);
        const bool refused = c.reason != 0;
        EXPECT_EQ(goods.GetUseResult(), refused ? -1 : 0);
        // A refusal in quiet mode 1 or 2 must come back with an empty text, so callers have to ask
        // GetUseResult and cannot judge by the string.
        EXPECT_EQ(text, c.reason > 0 ? GetText(c.reason) : "");
    }
}

TEST_F(GoodsTest, HeavySnowBansMovementItemsOnTheOverworldAndWithoutABoardMap) {
    World().currentPlayer = 0;
    World().turn.w_event = 4;
    // Maps 0 to 3 are the overworld and stay banned, 4 is the first map where the items work
    // again. The value -1 is handled like the overworld.
    for (const auto& [map, reason] : {std::pair{-1, -1}, {0, -1}, {3, -1}, {4, 0}, {9999, 0}}) {
        BoardMapIs board(map);
        for (int item : {4, 9, 24, 25, 26, 43}) {
            goods.CheckUseItem(item, 2);
            EXPECT_EQ(goods.GetUseResult(), reason) << "map " << map << " item " << item;
        }
    }
    // The same item on an overworld map passes without the snow week, so the refusals above come
    // from the event and not from the map.
    World().turn.w_event = 0;
    BoardMapIs overworld(0);
    goods.CheckUseItem(4, 2);
    EXPECT_EQ(goods.GetUseResult(), 0);
}

TEST_F(GoodsTest, EnemyFightersAreCheckedWithTheirEnemyRecord) {
    // Fighter 6 is an enemy, so the checks have to read HP and statuses from Enemy(6). Reading a
    // player record would miss the change from 5 to 4 HP that turns the refusal into a pass.
    World().currentPlayer = 6;
    Enemy(6).p.hp = 5;
    Enemy(6).p.max_hp = 5;
    EXPECT_EQ(goods.CheckUseItem(1, 2), "");
    EXPECT_EQ(goods.GetUseResult(), -1);
    Enemy(6).p.hp = 4;
    goods.CheckUseItem(1, 2);
    EXPECT_EQ(goods.GetUseResult(), 0);
    goods.CheckUseItem(44, 2);
    EXPECT_EQ(goods.GetUseResult(), -1) << "the contract needs a player";
    Enemy(6).p.status[7] = 1;
    goods.CheckUseMagic(1, 2);
    // The seal in status slot 7 stops enemies from casting just as it stops players.
    EXPECT_EQ(goods.GetUseResult(), -1);
}

TEST_F(GoodsTest, ItemPoseRaisesTheMarkFromEachTypesFrameAtItsOffset) {
    struct Case {
        int type, firstFrame;
        float x, y;
    };
    // The frame just before firstFrame must give no pose, and 40 frames later the offset must be
    // unchanged, so for these types the mark appears at once and then holds still.
    for (const Case& c : {Case{0, 51, 10, -28}, Case{1, 49, 8, -30}, Case{2, 21, 10, -18}, Case{4, 79, 8, -18},
                          Case{5, 14, 6, -38}, Case{6, 51, 2, -28}, Case{7, 15, -8, -38}}) {
        SCOPED_TRACE(c.type);
        EXPECT_FALSE(ItemPoseAt(c.type, 0));
        EXPECT_FALSE(ItemPoseAt(c.type, c.firstFrame - 1));
        for (int count : {c.firstFrame, c.firstFrame + 40}) {
            const auto at = ItemPoseAt(c.type, count);
            ASSERT_TRUE(at);
            EXPECT_EQ(at->x, c.x);
            EXPECT_EQ(at->y, c.y);
        }
    }
    // Type 3 swings the item: ((count - 20) >> 2) - 16, count - 48.
    EXPECT_FALSE(ItemPoseAt(3, 20));
    // Follows the formula with numbers: count 21 gives (1 >> 2) - 16 = -16 and 21 - 48 = -27;
    // count 60 gives (40 >> 2) - 16 = -6 and 60 - 48 = 12. The shift moves x by one every four
    // frames while y moves every frame.
    for (const auto& [count, x, y] : {std::tuple{21, -16.0f, -27.0f}, {24, -15.0f, -24.0f}, {60, -6.0f, 12.0f}}) {
        const auto at = ItemPoseAt(3, count);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->x, x) << count;
        EXPECT_EQ(at->y, y) << count;
    }
    // Types outside 0 to 7 have no pose at any count, so callers must be ready for an empty result
    // even late in the animation.
    for (int type : {8, 9, 46, -1})
        for (int count : {0, 79, 500}) EXPECT_FALSE(ItemPoseAt(type, count)) << type;
}

} // namespace GoodsTestLocal
