// The battle forecast's ratings: the column of one damage value against the defender's HP, and the
// four ratings of one direction worked out by hand through the battle's damage rules, with the
// CRandom draws those rules make counted and placed.
#include "battle/rules/BattleFixture.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/WeakWeaponTable.h"
#include "battle/rules/aftermath/BnxForecast.h"
#include "battle/rules/aftermath/BnxLayout.h"
#include "battle/rules/aftermath/BnxRateDamage.h"
#include "battle/rules/aftermath/BnxRatingTable.h"
#include "foundation/text/GameText.h"
#include "gamework/rules/WeaponTable.h"

#include <set>
#include <string>
#include <vector>

namespace BattleTest {
namespace ForecastRulesTestLocal {

using namespace Battle;

// English texts for the life of the scope, so that every rating text is a different one.
class EnglishTexts {
public:
    EnglishTexts() { CurrentLanguage = 1; }
    ~EnglishTexts() { CurrentLanguage = m_saved; }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
    int m_saved = CurrentLanguage;
};

std::string Rating(int row, int column) {
    return GetText(BnxRatingTable[std::size_t(row)][std::size_t(column)]);
}

TEST(BattleAftermathTablesForecast, TheRatingTableHoldsTheTextsOfBothDirections) {
    const std::array<std::array<TextID, 6>, 2> expected = {{
        {582, 583, 584, 585, 586, 587},
        {588, 589, 590, 591, 592, 593},
    }};
    EXPECT_EQ(BnxRatingTable, expected);
    EXPECT_STREQ(GetTextLang(582, 1), "\\p%2cVictory?!");
    EXPECT_STREQ(GetTextLang(593, 1), "\\p%2cDamage to Enemy");
    EnglishTexts english;
    std::set<std::string> distinct;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < kBnxRatingColumns; ++c)
            distinct.insert(Rating(row, c));
    EXPECT_EQ(distinct.size(), 12u);
}

// The first rule that holds decides: the blow turned back on its caster, no damage, then one, two,
// three or more hits of d to bring h to 0.
TEST(BattleAftermathTablesForecast, ADamageValueIsRatedByTheHitsItNeeds) {
    EnglishTexts english;
    const PL_ODER plain{0, 1, 0, 1};
    const PL_ODER turnedBack{0, 1, 1, 0};
    const PL_ODER turnedBack1{1, 0, 0, 1};
    struct Case {
        PL_ODER context;
        int damage, hp, column;
    };
    const Case cases[] = {
        {plain, 100, 100, 0},       // equal to the HP
        {plain, 150, 100, 0},       // beyond it
        {plain, 50, 100, 1},        // exactly half
        {plain, 51, 101, 1},        // two hits, the first not enough
        {plain, 34, 100, 2},        // three hits
        {plain, 33, 100, 3},        // three hits leave 1
        {plain, 1, 1000, 3},
        {plain, 0, 100, 4},         // no damage
        {plain, -1, 100, 4},        // a miss
        {plain, -2, 0, 4},          // nothing to show, even against no HP left
        {plain, 9999, 0, 0},
        {plain, 2000000000, 2000000000, 0},
        {plain, 1000000000, 2000000000, 1},
        {turnedBack, 1, 100, 5},    // back on its caster, whatever the value
        {turnedBack, 0, 100, 5},
        {turnedBack1, 9999, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << " hp " << c.hp);
        EXPECT_EQ(BnxRateColumn(c.context, c.damage, c.hp), c.column);
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(BnxRateDamage(c.context, c.damage, c.hp, row), Rating(row, c.column));
    }
}

TEST(BattleAftermathTablesForecast, TheLayoutFollowsTheLanguage) {
    struct Case {
        int language, windowX;
        unsigned width;
        int leftFaceX, rightFaceX;
    };
    const Case cases[] = {
        {0, 184, 912, -112, -64},
        {1, 112, 1056, -136, -88},
        {2, 16, 1248, -168, -120},
        {3, 16, 1248, -168, -120},
        {4, 184, 912, -112, -64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const BnxLayout l = BnxLayoutFor(c.language);
        EXPECT_EQ(l.WindowX(), c.windowX);
        EXPECT_EQ(l.WindowWidth(), c.width);
        EXPECT_EQ(BnxLayout::FaceX(l.leftFace), c.leftFaceX);
        EXPECT_EQ(BnxLayout::FaceX(l.rightFace), c.rightFaceX);
    }
    // Chinese windows span 16-1264 pixels.
    EXPECT_EQ(BnxLayoutFor(2).WindowX() + int(BnxLayoutFor(2).WindowWidth()), 1264);
}

// Player 0 (side 0) against a monster (side 1) of a row that is weak neither to the player's weapon
// nor to Meteor's element, so that the sums below hold as written.
class BattleAftermathTablesForecastFixture : public BattleFixture {
protected:
    static constexpr int kMeteor = 1; // power 5, element 1

    BattleAftermathTablesForecastFixture() {
        GameWork::EnemyParam& e = MakeEnemy(6, 1000);
        e.p.type = unsigned(PlainRow());
        Player(0).p.hp = Player(0).p.max_hp = 1000;
        Fill(0, 0);
        Fill(1, 6);
    }
    int PlainRow() {
        const int weaponType = GameWork::WeaponTable[std::size_t(Player(0).weapon)].type;
        for (int r = 0; r < kMonsterRows; ++r)
            if (!IsWeakAgainst(ENE_DATA[std::size_t(r)].weakType, weaponType) &&
                ENE_DATA[std::size_t(r)].magicType != 1)
                return r;
        ADD_FAILURE() << "no plain monster row";
        return 0;
    }
    static void Set(GameWork::Param& p, int hp, int atk, int def, int mgc, int spell, int uses, int defence) {
        p.hp = p.max_hp = hp;
        p.atk = atk;
        p.def = def;
        p.mgc = mgc;
        p.m_atk = unsigned(spell);
        p.m_atk_n = uses;
        p.m_def = unsigned(defence);
    }
    GameWork::Param& Side0() { return Player(0).p; }
    EnglishTexts english;
    GameWork::Param& Side1() { return Enemy(6).p; }

    // The columns of a forecast (attack, finisher, magic, magic against defence magic), -1 where the
    // text is none of the row's.
    static std::array<int, 4> Columns(const BnxForecast& f, int row) {
        std::array<int, 4> out{};
        const char* texts[] = {f.attack, f.finisher, f.magic, f.magicVsDefence};
        for (std::size_t i = 0; i < 4; ++i) {
            out[i] = -1;
            for (int c = 0; c < kBnxRatingColumns; ++c)
                if (texts[i] && Rating(row, c) == texts[i]) out[i] = c;
        }
        return out;
    }
};

// Side 0 attacks with AT 100 and MG 100, Meteor with one use, against DF 0 and MG 0:
// attack (200 - 0) x 2.0 = 400, finisher (300 - 0) x 2.0 = 600, Meteor (150 - 0) x 5 x 2.25 = 1687
// while defending, (150 - 0) x 5 x 2.0 = 1500 against the defence magic (Bounce: back to the caster;
// M Guard, cut 50: 750). No draw: every value is above 0.
TEST_F(BattleAftermathTablesForecastFixture, EveryColumnAndTheBounceRowWithoutDraws) {
    struct Case {
        const char* name;
        int hp, defence;
        std::array<int, 4> columns;
    };
    const Case cases[] = {
        {"HP 1000, Bounce", 1000, 15, {2, 1, 0, 5}},
        {"HP 5000, M Guard", 5000, 1, {3, 3, 2, 3}},
        {"HP 1200, no defence magic", 1200, 0, {2, 1, 0, 0}},
        {"HP 1201, no defence magic", 1201, 0, {3, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(Side0(), 1000, 100, 0, 100, kMeteor, 1, 0);
        Set(Side1(), c.hp, 0, 0, 0, 0, 0, c.defence);
        BnxForecast f;
        ScriptRandom({});
        BnxCalcForecast(f, 0, 1, 0);
        EXPECT_EQ(Columns(f, 0), c.columns);
        EXPECT_EQ(DrawsSinceScript(), 0);
        EXPECT_EQ(Side1().hp, c.hp);
    }
}

// The other direction rates with row 1: the monster's AT 100 and Meteor against the player's HP 400
// and Bounce.
TEST_F(BattleAftermathTablesForecastFixture, TheDefendingDirectionUsesTheSecondRow) {
    Set(Side0(), 400, 0, 0, 0, 0, 0, 15);
    Set(Side1(), 1000, 100, 0, 100, kMeteor, 1, 0);
    BnxForecast f;
    ScriptRandom({});
    BnxCalcForecast(f, 1, 0, 1);
    EXPECT_EQ(Columns(f, 1), (std::array<int, 4>{0, 0, 0, 5}));
    EXPECT_STREQ(f.attack, GetText(588));
    EXPECT_STREQ(f.magicVsDefence, GetText(593));
    EXPECT_EQ(DrawsSinceScript(), 0);
}

// Values of 0 or less become 3 or 1 by bit 1 of one draw each, in the order attack, finisher, magic,
// magic against defence magic. Against HP 2, 3 rates column 0 and 1 rates column 1, so the columns
// show which draw went where. A `hard` defender takes 0 from the attack and the finisher with no
// draw; a side without magic, or without uses, rates both magic rows "no effect" with no draw.
TEST_F(BattleAftermathTablesForecastFixture, DrawsComeInTheirOrderAndNotForAHardDefender) {
    struct Case {
        const char* name;
        int spell, uses, hard;
        std::vector<Draw> script;
        std::array<int, 4> columns;
        int draws;
    };
    const Case cases[] = {
        {"no magic: attack 3, finisher 1", 0, 0, 0, {Bit1(true), Bit1(false)}, {0, 1, 4, 4}, 2},
        {"no magic: attack 1, finisher 3", 0, 0, 0, {Bit1(false), Bit1(true)}, {1, 0, 4, 4}, 2},
        {"no uses left", kMeteor, 0, 0, {Bit1(true), Bit1(true)}, {0, 0, 4, 4}, 2},
        {"all four draw", kMeteor, 1, 0, {Bit1(true), Bit1(false), Bit1(false), Bit1(true)}, {0, 1, 1, 0}, 4},
        {"hard: only the magic draws", kMeteor, 1, 1, {Bit1(true), Bit1(false)}, {4, 4, 0, 1}, 2},
        {"hard, no magic: nothing drawn", 0, 0, 1, {}, {4, 4, 4, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AT 0 against DF 50, MG 0 against MG 100: every formula comes to 0 or less.
        Set(Side0(), 1000, 0, 0, 0, c.spell, c.uses, 0);
        Set(Side1(), 2, 0, 50, 100, 0, 0, 0);
        Side1().bt_stat.hard = c.hard;
        BnxForecast f;
        ScriptRandom(c.script);
        BnxCalcForecast(f, 0, 1, 0);
        EXPECT_EQ(Columns(f, 0), c.columns);
        EXPECT_EQ(DrawsSinceScript(), c.draws);
    }
}

} // namespace ForecastRulesTestLocal
} // namespace BattleTest
