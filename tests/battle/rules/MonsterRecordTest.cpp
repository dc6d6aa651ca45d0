// A monster combatant made from its row, and row 180's drawn special skill, which the battle takes
// from the game record.
#include "battle/rules/BattleDamage.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/RaruzezSkill.h"
#include "battle/rules/SurrenderRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace MonsterRecordTestLocal {

// The English texts for the length of a test.
class EnglishTexts {
public:
    // The member initializer of m_saved runs before this body, so it still reads the language from
    // before the change.
    EnglishTexts() { CurrentLanguage = 1; }
    ~EnglishTexts() { CurrentLanguage = m_saved; }
    // A copy would put the old language back when it is destroyed, while the test is still
    // running.
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
    int m_saved = CurrentLanguage;
};

// Row 180's skill cell, put back as it was at the end of a test.
class KeepRaruzezSkill {
public:
    KeepRaruzezSkill() = default;
    // The destructor also runs when a fatal assertion leaves the test early, so the drawn skill
    // cannot leak into a test that expects -1.
    ~KeepRaruzezSkill() { Battle::ENE_DATA[Battle::kRaruzezRow].skill = m_saved; }
    KeepRaruzezSkill(const KeepRaruzezSkill&) = delete;
    KeepRaruzezSkill& operator=(const KeepRaruzezSkill&) = delete;

private:
    std::int32_t m_saved = Battle::ENE_DATA[Battle::kRaruzezRow].skill;
};

class MonsterRecordTest : public RulesTest::GameFixture {
protected:
    // The fixture is built anew for each test, so the names compared below are looked up in
    // English, whatever language was set before.
    EnglishTexts english;

    // A record that holds something in every field InitFromMonster must reset.
    static GameWork::EnemyParam UsedRecord() {
        GameWork::EnemyParam e;
        e.rank = 3;
        e.p.name = "old";
        e.p.type = 99;
        e.p.exp = 5;
        e.p.puppet = 9;
        e.p.trick = true;
        // 7 differs from both fresh values, 0 and the -1 of entry 29, so an entry that is not
        // reset is noticed.
        e.p.status.fill(7);
        e.p.bt_stat.neck = true;
        e.p.bt_stat.confusion = 2;
        e.p.bt_stat.accum = 4;
        e.p.bt_stat.miss_cnt = 3;
        e.p.bt_stat.orgType = 12;
        return e;
    }
};

TEST_F(MonsterRecordTest, InitFromMonsterFillsAFreshRecordFromTheRow) {
    struct Case {
        int row;
        const char* name;
        unsigned exp;
        // Money here is ten times the table's column: row 0 holds 28 there and gives 280, row 106
        // holds 7777 and gives 77770.
        int money, hp, atk, def, spd, mgc;
        unsigned lv, m_atk;
        int m_atk_n;
        unsigned m_def;
    } cases[] = {
        {0, "Scorpion", 54, 280, 39, 6, 12, 4, 3, 3, 0, 0, 0},
        {8, "Golem", 900, 100, 298, 42, 116, 2, 3, 14, 22, 5, 0},
        {106, "Gold Jelly", 8100, 77770, 5, 8, 226, 118, 50, 44, 30, 10, 14},
        {150, "Arbitrator", 11236, 32100, 653, 193, 179, 52, 56, 52, 3, 12, 5},
        {245, "Great Dragon", 12100, 38210, 803, 245, 159, 47, 53, 54, 6, 10, 14},
        {199, "Kobold", 16, 0, 13, 2, 2, 1, 1, 1, 0, 0, 1},
        {181, "Grunt Soldier", 16, 0, 13, 2, 2, 1, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each row is written over a used record, so a field that InitFromMonster skips keeps its
        // old value and fails below.
        GameWork::EnemyParam e = UsedRecord();
        const int at[2] = {17, 42};
        GameWork::EnemyParam::InitFromMonster(c.row, &e, 6, at);
        const GameWork::Param& p = e.p;
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.type, unsigned(c.row));
        EXPECT_EQ(p.exp, c.exp);
        EXPECT_EQ(p.money, c.money);
        EXPECT_EQ(p.hp, c.hp);
        EXPECT_EQ(p.max_hp, c.hp);
        EXPECT_EQ(p.atk, c.atk);
        // The b_ fields start equal to the current ones, just as max_hp starts equal to hp.
        EXPECT_EQ(p.b_atk, c.atk);
        EXPECT_EQ(p.def, c.def);
        EXPECT_EQ(p.b_def, c.def);
        EXPECT_EQ(p.spd, c.spd);
        EXPECT_EQ(p.b_spd, c.spd);
        EXPECT_EQ(p.mgc, c.mgc);
        EXPECT_EQ(p.b_mgc, c.mgc);
        EXPECT_EQ(p.lv, c.lv);
        EXPECT_EQ(p.m_atk, c.m_atk);
        EXPECT_EQ(p.m_atk_n, c.m_atk_n);
        EXPECT_EQ(p.m_def, c.m_def);
        EXPECT_EQ(p.map, 6);
        EXPECT_EQ(p.cx, 17u);
        EXPECT_EQ(p.cy, 42u);
        // Everything else is a fresh record's.
        EXPECT_EQ(e.rank, 0);
        EXPECT_EQ(p.puppet, 0);
        EXPECT_FALSE(p.trick);
        // Entry 29 rests at -1, since 0 is already a meaningful value there; the other entries
        // rest at 0.
        for (std::size_t i = 0; i < p.status.size(); ++i)
            EXPECT_EQ(p.status[i], i == 29 ? -1 : 0) << "status " << i;
        EXPECT_FALSE(p.bt_stat.neck);
        EXPECT_EQ(p.bt_stat.confusion, 0);
        EXPECT_EQ(p.bt_stat.accum, 0);
        EXPECT_EQ(p.bt_stat.miss_cnt, 0u);
        EXPECT_EQ(p.bt_stat.orgType, 0u);
    }
    EXPECT_EQ(Draws(), 0) << "making a monster draws nothing";
}

TEST_F(MonsterRecordTest, RaruzezIsAPlaceholderUntilASkillIsDrawn) {
    GameWork::EnemyParam e;
    // A null position is allowed and gives cell 0, 0.
    GameWork::EnemyParam::InitFromMonster(Battle::kRaruzezRow, &e, 0, nullptr);
    EXPECT_EQ(e.p.name, "Raruzez");
    // The cast gives the list a single element type, which its deduction needs because lv is
    // unsigned.
    for (int value : {e.p.hp, e.p.atk, e.p.def, e.p.spd, e.p.mgc, int(e.p.lv)})
        EXPECT_EQ(value, 1);
    EXPECT_EQ(e.p.cx, 0u) << "no position: the corner";
    EXPECT_EQ(e.p.cy, 0u);
}

TEST_F(MonsterRecordTest, ARowOutsideTheTableLeavesTheRecordAsItWas) {
    // These are the nearest invalid rows on either side; the last valid one is kMonsterRows - 1.
    // The record must stay wholly untouched, not be reset and then left empty.
    for (int row : {-1, Battle::kMonsterRows}) {
        GameWork::EnemyParam e = UsedRecord();
        GameWork::EnemyParam::InitFromMonster(row, &e, 6, nullptr);
        EXPECT_EQ(e.p.name, "old");
        EXPECT_EQ(e.p.type, 99u);
        EXPECT_EQ(e.rank, 3);
        EXPECT_EQ(e.p.status[0], 7);
    }
    GameWork::EnemyParam::InitFromMonster(0, nullptr, 0, nullptr); // no record: nothing to fill
}

TEST_F(MonsterRecordTest, RaruzezDrawsOneSkillFromItsListAndKeepsIt) {
    // This must come before the first draw, because it saves the cell's value when it is
    // constructed.
    KeepRaruzezSkill keep;
    EXPECT_EQ(Battle::ENE_DATA[Battle::kRaruzezRow].skill, -1) << "no skill before the first draw";
    struct Case {
        // The low five bits of the draw choose one of 32 list entries: 32 + 24 takes entry 24,
        // skill 19, and the largest value here takes entry 16, skill 10. The list is not in id
        // order, as draw 11 gives skill 6.
        std::uint32_t draw;
        std::int32_t skill;
    } cases[] = {{0, 1}, {2, 2}, {11, 6}, {31, 32}, {32 + 24, 19}, {(0x7ffffffeu & ~31u) | 16u, 10}};
    for (const Case& c : cases) {
        NextRandIs(c.draw);
        EXPECT_EQ(Battle::DrawRaruzezSkill(), c.skill) << "draw " << c.draw;
        // One draw is expected for each pass, not a running total.
        EXPECT_EQ(Draws(), 1);
        EXPECT_EQ(Battle::ENE_DATA[Battle::kRaruzezRow].skill, c.skill);
    }
    // Making the monster must neither draw again nor put the placeholder back, so the cell still
    // holds 10 from the last case.
    GameWork::EnemyParam e;
    GameWork::EnemyParam::InitFromMonster(Battle::kRaruzezRow, &e, 0, nullptr);
    EXPECT_EQ(Battle::ENE_DATA[Battle::kRaruzezRow].skill, 10) << "the cell keeps the last draw";
}

// The boss scenes keep Raruzez's skill in the game record; a battle against row 180 takes it from
// there (its own cell stays the placeholder), so the skill can succeed and its plate names it.
TEST_F(MonsterRecordTest, RaruzezInABattleHasTheSkillTheBossScenesDrewIntoTheGameRecord) {
    // This is the game's shared record, so the test changes global state and has to put back by
    // hand what it writes.
    GameWork::WorldRecord& world = GameWork::World();
    const std::int32_t savedAbility = world.ability;
    // This is a copy, not a reference; a reference would see the row 180 monster written below and
    // restore nothing.
    const GameWork::EnemyParam savedEnemy = world.enemies[0].m_param;
    // The cell is compared with its value at the start, so the check holds whatever that value is.
    const std::int32_t cell = Battle::ENE_DATA[Battle::kRaruzezRow].skill;
    GameWork::EnemyParam::InitFromMonster(Battle::kRaruzezRow, &world.enemies[0].m_param, 0, nullptr);
    for (const std::int32_t ability : {1, 10, 32, 0}) {
        SCOPED_TRACE(ability);
        world.ability = ability;
        // The state is reset before each fill, so a skill left in the slot by the previous ability
        // cannot satisfy the check.
        Battle::ResetBattleState();
        Battle::FillBattleSlot(1, 4);
        EXPECT_EQ(Battle::GetSlotSpecialSkill(1), ability);
        // Ability 0 means no skill. It must still reach the slot as 0, but a chance of success is
        // asked only of real skills.
        if (ability != 0) {
            EXPECT_GT(Battle::SkillSuccessChance(Battle::GetSlotSpecialSkill(1), 0), 0);
        }
        EXPECT_EQ(Battle::ENE_DATA[Battle::kRaruzezRow].skill, cell) << "the monster table is not written";
    }
    // The battle state is cleared as well, so that later tests do not find slot 1 filled with this
    // monster.
    Battle::ResetBattleState();
    world.ability = savedAbility;
    world.enemies[0].m_param = savedEnemy;
}

} // namespace MonsterRecordTestLocal
