// The monster table: the rows that stand as given, and what every row must respect so that the
// battle's rules, scripts, sounds, models and goods can use it.
#include "battle/rules/MonsterTable.h"
#include "foundation/records/Player.h"
#include "foundation/text/GameText.h"
#include "game/rules/EncounterTables.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace MonsterTableTestLocal {

using Battle::ENE_DATA;
using Battle::EneRow;
using Values = std::array<std::int32_t, Battle::kMonsterColumns>;

Values ValuesOf(const EneRow& row) {
    Values v{};
    std::memcpy(v.data(), &row, sizeof row);
    return v;
}

struct GivenRow {
    int row;
    Values values;
};

// The rows given as they stand (the filler's name column is each row's own name).
const std::array<GivenRow, 6> kGiven = {{
    {0, {3423, 3, 2, 15, 8, 1, 0, 2, 4, 0, 54, 28, 39, 6, 12, 4, 3, 21, 50, 469, 0, 3, 12, 0, 0, 0, 0, 0}},
    {1, {3424, 0, 0, 11, 10, 1, 2, 0, 4, 0, 16, 13, 13, 3, 1, 2, 1, 29, 0, 463, 0, 1, 28, 0, 0, 0, 69, 0}},
    {8, {3431, 3, 4, 8,    10,  1,   4, 6,  4, 0,  900, 10, 298, 42,
         116,  2, 3, 1801, 200, 434, 0, 14, 1, 22, 5,   0,  0,   0}},
    {106, {3529, 4,   0,  12, 12, 1, 0, 2,  4, 1,  8100, 7777, 5, 8,
           226,  118, 50, 46, 0,  0, 0, 44, 8, 30, 10,   14,   0, 0}},
    {150, {3573, 5,  2,  11,  8,   0,   4, 4,  4,  0, 11236, 3210, 653, 193,
           179,  52, 56, 295, 150, 463, 0, 52, 35, 3, 12,    5,    144, 0}},
    {245, {3668, 5,  6,  9,   15, 0,   3, 6,  5, 0, 12100, 3821, 803, 245,
           159,  47, 53, 796, 0,  478, 0, 54, 9, 6, 10,    14,   0,   7}},
}};
const Values kFiller = {3622, 3, 1, 15, 15, 0, 2, 2, 0, 0, 16, 0, 13, 2,
                        2,    1, 1, 0,  0,  0, 0, 1, 0, 0, 0,  1, 0,  0};

bool IsFiller(int row) {
    return (row >= 181 && row <= 199) || row >= 254;
}

// Rows whose numbers are given rather than made by the table's rule.
bool IsGivenOrPlaceholder(int row) {
    return IsFiller(row) || row == 179 || row == 180 ||
           std::any_of(kGiven.begin(), kGiven.end(), [row](const GivenRow& g) { return g.row == row; });
}

bool IsBossModelRow(int row) {
    return (row >= 150 && row <= 178) || row == 180 || row == 181 || (row >= 200 && row <= 253);
}

TEST(MonsterTableTest, TheGivenRowsStandAsGiven) {
    for (const GivenRow& g : kGiven)
        EXPECT_EQ(ValuesOf(ENE_DATA[std::size_t(g.row)]), g.values) << "row " << g.row;
    for (int row = 0; row < Battle::kMonsterRows; ++row) {
        if (!IsFiller(row)) continue;
        Values expected = kFiller;
        expected[0] = Battle::kMonsterNameText + row;
        EXPECT_EQ(ValuesOf(ENE_DATA[std::size_t(row)]), expected) << "filler row " << row;
    }
    const EneRow& raruzez = ENE_DATA[180];
    for (int value : {raruzez.hp, raruzez.atk, raruzez.def, raruzez.spd, raruzez.mgc, raruzez.lv})
        EXPECT_EQ(value, 1);
    EXPECT_EQ(raruzez.skill, -1);
}

TEST(MonsterTableTest, EveryRowKeepsToItsColumns) {
    const std::set<int> hitSounds = {416, 424, 429, 434, 456, 457, 458, 459, 462, 463,
                                     464, 465, 466, 467, 468, 469, 470, 478, 479};
    const std::set<int> noSkillScript = {9,  10, 14,  20,  23,  44,  59,  60,  62,  64, 70,
                                         73, 94, 109, 110, 112, 114, 120, 123, 144, 181};
    const std::set<int> heightOffsets = {0, 50, 100, 150, 200, 500};
    const std::set<int> flyingHeights = {0, 10, 50, 100};
    const std::set<int> breaths = {0, 5, 7, 75};
    GameWork::Goods goods;
    int breathRows = 0;
    for (int r = 0; r < Battle::kMonsterRows; ++r) {
        SCOPED_TRACE(r);
        const EneRow& m = ENE_DATA[std::size_t(r)];
        EXPECT_EQ(m.name, Battle::kMonsterNameText + r);
        const std::string name = GetTextLang(m.name, 1);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('\\'), std::string::npos) << name << ": a name holds no message code";
        EXPECT_TRUE(m.weakType >= 0 && m.weakType <= 8);
        EXPECT_TRUE(m.magicType >= 0 && m.magicType <= 6);
        EXPECT_TRUE(m.offenceWeights >= 0 && m.offenceWeights <= 15);
        EXPECT_TRUE(m.defenceWeights >= 0 && m.defenceWeights <= 15);
        EXPECT_EQ(m.permission, r < 150 ? 1 : 0);
        EXPECT_TRUE(m.heightClass >= 0 && m.heightClass <= 7);
        EXPECT_TRUE(m.widthClass >= 0 && m.widthClass <= 7);
        EXPECT_TRUE(m.dropChance >= 0 && m.dropChance <= 7);
        EXPECT_TRUE(m.translucent == 0 || m.translucent == 1);
        EXPECT_GE(m.exp, 0);
        EXPECT_GE(m.money, 0);
        for (int stat : {m.hp, m.atk, m.def, m.spd, m.mgc, m.lv})
            EXPECT_GE(stat, 1);
        EXPECT_TRUE(heightOffsets.count(m.heightOffset));
        EXPECT_TRUE(m.attackEffect == 0 || hitSounds.count(m.attackEffect)) << m.attackEffect;
        EXPECT_TRUE(flyingHeights.count(m.flyingHeight));
        EXPECT_TRUE(breaths.count(m.breath));
        breathRows += m.breath != 0;

        // Special skill: -1 only for row 180, Slip Away for row 175, none without a skill script, and
        // never an id without a skill.
        if (r == 180) {
            EXPECT_EQ(m.skill, -1);
        } else if (r == 175) {
            EXPECT_EQ(m.skill, 8);
        } else if (noSkillScript.count(r)) {
            EXPECT_EQ(m.skill, 0);
        } else {
            EXPECT_TRUE(m.skill >= 0 && m.skill <= 35 && m.skill != 4 && m.skill != 14 && m.skill != 16)
                << m.skill;
        }

        // Monster spells (no union spells) with uses, and defence magic of the defence table.
        EXPECT_TRUE(m.m_atk >= 0 && m.m_atk <= 30 && m.m_atk != 14) << m.m_atk;
        EXPECT_EQ(m.m_atk_n > 0, m.m_atk > 0);
        EXPECT_TRUE(m.m_def >= 0 && m.m_def <= 15);
        if (r == 175) {
            EXPECT_EQ(m.m_atk, 0) << "Dazizaraz has no cast script";
        }

        // The drop is goods that exist; a monster with a chance drops something.
        if (m.dropGoods != 0) {
            const int category = m.dropGoods & GameWork::kGoodsCategoryMask;
            const int id = m.dropGoods & GameWork::kGoodsIdMask;
            EXPECT_LE(category, GameWork::kGoodsTreasure) << m.dropGoods;
            EXPECT_TRUE(id != 0 || category == GameWork::kGoodsTreasure) << m.dropGoods;
            EXPECT_NE(goods.GetGoodsName(category, id), nullptr) << m.dropGoods;
        }
        EXPECT_EQ(m.dropChance == 0, m.dropGoods == 0);

        // A trail names a part of the figure: monsters have parts 0-13, bosses 0-21.
        if (m.trail != 0) {
            EXPECT_LE(m.trail / 64, 2);
            EXPECT_LT(m.trail % 64, IsBossModelRow(r) ? 22 : 14);
        }
    }
    EXPECT_GT(breathRows, 0);
    EXPECT_LT(breathRows, 10) << "a breath variant is for a few rows";
}

TEST(MonsterTableTest, AMonsterOfAMuchHigherLevelIsStrongerInEveryNumber) {
    std::vector<int> rows;
    for (int r = 0; r < Battle::kMonsterRows; ++r)
        if (!IsGivenOrPlaceholder(r)) rows.push_back(r);
    ASSERT_GT(rows.size(), 200u);
    for (int a : rows) {
        for (int b : rows) {
            const EneRow& low = ENE_DATA[std::size_t(a)];
            const EneRow& high = ENE_DATA[std::size_t(b)];
            if (high.lv * 5 < low.lv * 7 + 5) continue; // high.lv >= 1.4 low.lv + 1
            SCOPED_TRACE(testing::Message() << "row " << a << " (lv " << low.lv << ") against row " << b
                                            << " (lv " << high.lv << ")");
            EXPECT_GT(high.hp, low.hp);
            EXPECT_GT(high.atk, low.atk);
            EXPECT_GT(high.def, low.def);
            EXPECT_GT(high.spd, low.spd);
            EXPECT_GT(high.mgc, low.mgc);
            EXPECT_GT(high.exp, low.exp);
        }
    }
}

// A new player of the normal game level with the starting equipment beats, with plain attacks,
// every monster met on the first area: it needs no more blows at the defend rate (2.0) than the
// monster needs at the highest attack rate (2.75); attack damage is (AT x 2 - DF) x rate.
TEST(MonsterTableTest, TheFirstAreasMonstersLoseToANewPlayer) {
    std::set<int> firstArea;
    for (const Game::EncounterRow& row : Game::EncounterTableByArea())
        if (row.key == 0)
            for (const Game::EncounterChance& c : row.list)
                firstArea.insert(c.monster);
    ASSERT_FALSE(firstArea.empty());
    const auto blows = [](int hp, int damage) { return damage <= 0 ? 1 << 20 : (hp + damage - 1) / damage; };
    for (int job = 0; job < 8; ++job) {
        GameWork::Player player(job, 1);
        const GameWork::PlayerParam& pp = player.m_param;
        const int atk = GameWork::WeaponTable[pp.weapon].attack + pp.p.b_atk;
        const int def =
            GameWork::ArmorTable[pp.armor].defence + GameWork::ShieldTable[pp.shield].strength + pp.p.b_def;
        for (int r : firstArea) {
            SCOPED_TRACE(testing::Message() << "job " << job << " against row " << r);
            const EneRow& m = ENE_DATA[std::size_t(r)];
            EXPECT_LE(m.lv, 3);
            const int dealt = int(float(atk * 2 - m.def) * 2.0f);
            const int taken = int(float(m.atk * 2 - def) * 2.75f);
            EXPECT_LE(blows(m.hp, dealt), blows(pp.p.max_hp, taken));
        }
    }
}

} // namespace MonsterTableTestLocal
