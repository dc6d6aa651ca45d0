// The monster tests over a slot (the monster that slips away, a ranked monster), the ground under a
// slot's model, the monsters' draw styles and the slots' places on the stage.
#include "battle/rules/BattleFixture.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/MonsterDrawStyle.h"
#include "battle/rules/state/SlotModelTable.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/rules/state/SlotPlacement.h"
#include "battle/rules/state/SlotRules.h"

#include <gtest/gtest.h>

namespace SlotMonsterTestsTestLocal {

using namespace Battle;

// Checks rules that answer questions about a battle slot, and the constant tables behind slots and
// monster drawing. The slot tests follow one order: take a fighter's record from the fixture,
// write its type and rank, tie it to a slot with FillBattleSlot, then ask the rule by slot number.
// The last test fills no slot and compares table entries directly.
class SlotMonsterTests : public BattleTest::BattleFixture {};

TEST_F(SlotMonsterTests, MonsterTestsLookAtTheSlotsFighterOnly) {
    struct Case {
        const char* name;
        bool player;
        unsigned type;
        int rank;
        bool monster175, ranked;
    };
    // Types 175 and 174 check an exact match. The rank rows keep type 12 so that only the rank
    // varies: 1 and 4 count as ranked, while 0 and 5 on either side do not.
    const std::vector<Case> cases{
        {"row 175", false, 175, 0, true, false},
        {"row 174", false, 174, 0, false, false},
        {"rank 1", false, 12, 1, false, true},
        {"rank 4", false, 12, 4, false, true},
        {"rank 5", false, 12, 5, false, false},
        {"a player of type 175", true, 175, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 1 is filled again on each pass, so a row must not depend on the fighter left by the
        // row before. The player row shows that the number 175 means nothing in a player's record.
        if (c.player) {
            Player(1).p.type = c.type;
            FillBattleSlot(1, 1);
        } else {
            GameWork::EnemyParam& e = MakeEnemy(6);
            e.p.type = c.type;
            e.rank = c.rank;
            FillBattleSlot(1, 6);
        }
        EXPECT_EQ(IsSlotMonster175(1), c.monster175);
        EXPECT_EQ(IsSlotRankedMonster(1), c.ranked);
    }
}

TEST_F(SlotMonsterTests, AMonsterModelStandsItsHeightOffsetLower) {
    GameWork::EnemyParam& e = MakeEnemy(6);
    e.p.type = 61;
    FillBattleSlot(1, 6);
    // The expected height is derived from this table entry, 50 * 4096 = 204800 with the sign
    // turned, so the test stops here if the entry changes.
    ASSERT_EQ(ENE_DATA[61].heightOffset, 50);
    EXPECT_EQ(SlotBaseHeight(1), -50 * 4096);
    FillBattleSlot(0, 0);
    EXPECT_EQ(SlotBaseHeight(0), 0) << "a player-character model stands on the floor";
}

TEST_F(SlotMonsterTests, DrawStylesAndPlaces) {
    // Styles repeat every 50 rows, as with 10, 60 and 110. Rows 11 and 0 check that other rows
    // stay plain.
    const std::pair<int, MonsterDrawStyle> styles[] = {
        {10, MonsterDrawStyle::kCyclePalette0}, {60, MonsterDrawStyle::kCyclePalette0},
        {110, MonsterDrawStyle::kCyclePalette0}, {14, MonsterDrawStyle::kCyclePalette1},
        {64, MonsterDrawStyle::kCyclePalette1}, {114, MonsterDrawStyle::kCyclePalette1},
        {20, MonsterDrawStyle::kNoDepth},       {70, MonsterDrawStyle::kNoDepth},
        {120, MonsterDrawStyle::kNoDepth},      {11, MonsterDrawStyle::kPlain},
        {0, MonsterDrawStyle::kPlain},
    };
    for (const auto& [row, style] : styles)
        EXPECT_EQ(MonsterDrawStyleOf(row), style) << row;

    EXPECT_EQ(SlotPlacement[0].x, -600);
    EXPECT_EQ(SlotPlacement[3].x, 1000);
    EXPECT_EQ(SlotPlacement[3].z, 300);
    EXPECT_EQ(SlotPlacement[2].yRotation, -90);
    EXPECT_EQ(SlotModelTable[1].modelKind, 4);
    EXPECT_EQ(SlotModelTable[3].firstAnimationEntry, 9);
}

} // namespace SlotMonsterTestsTestLocal
