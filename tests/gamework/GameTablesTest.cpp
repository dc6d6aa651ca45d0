#include "gamework/GameTables.h"
#include "battle/rules/MonsterTable.h"
#include "foundation/text/GameText.h"
#include "foundation/core/Service.h"
#include "foundation/records/IGameTables.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "support/BoardRecord.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

namespace GameTablesTestLocal {

class GoodsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
};

// The game binds the goods masters as the equipment strengths that the fighters' parameters add.
TEST_F(GoodsTest, TheRunningGameTakesEquipmentStrengthsFromTheGoodsMasters) {
    ASSERT_NE(dynamic_cast<GameWork::GameTables*>(&Utility::Service<GameWork::IGameTables>::Get()), nullptr);
    TestSupport::BoardRecord::Scope record(TestSupport::BoardRecord().Human(4));
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
    pp.weapon = 35; // Dragonslayer, attack 166
    pp.armor = 30;  // defence 108
    pp.shield = 26; // strength 80
    pp.p.b_atk = 10;
    pp.p.b_def = 20;
    Game::CalcFighterParam(0);
    EXPECT_EQ(pp.p.atk, 176);
    EXPECT_EQ(pp.p.def, 208);

    pp.weapon = 0;
    pp.armor = 0;
    pp.shield = 99; // beyond the table: no strength
    Game::CalcFighterParam(0);
    EXPECT_EQ(pp.p.atk, 10);
    EXPECT_EQ(pp.p.def, 20);
}

// A monster's name, given again in the current language when a game is loaded, is the name text of
// its monster table row; a row beyond the table keeps the saved name.
TEST_F(GoodsTest, MonsterNamesComeFromTheMonsterTable) {
    GameWork::IGameTables& tables = Utility::Service<GameWork::IGameTables>::Get();
    EXPECT_EQ(tables.MonsterName(0), GetText(Battle::ENE_DATA[0].name));
    EXPECT_FALSE(tables.MonsterName(0).empty());
    EXPECT_EQ(tables.MonsterName(181), GetText(Battle::kMonsterNameText + 181));
    EXPECT_EQ(tables.MonsterName(256), "");
}

} // namespace GameTablesTestLocal
