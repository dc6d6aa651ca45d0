// The battle's stand-in as the board starts it, the battle marks through the makers the board
// calls, and the villain's village guards rebuilt from the monster records.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleScene.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/VillageMonsters.h"
#include "game/menu/MenuSteps.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/script/PieceSceneSteps.h"
#include "support/FakeBattle.h"

#include <array>
#include <utility>

namespace FakeBattleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

GameWork::EnemyParam& Enemy(int record) {
    return GameWork::World().enemies[record].m_param;
}

GameWork::EnemyParam& PlaceMonster(int record, int rank, int cx, int cy) {
    const int at[2] = {cx, cy};
    GameWork::EnemyParam::InitFromMonster(12, &Enemy(record), 0, at);
    Enemy(record).rank = rank;
    return Enemy(record);
}

class FakeBattleTest : public BoardModeTest {
protected:
    void SetUp() override { UseRecord(BoardRecord().Human(4).Computer().Computer().Computer()); }

    TestSupport::FakeBattle::Scope m_fake;

    // Runs a battle among the fighters from a board scene and waits for it.
    void Fight(std::vector<std::int32_t> fighters) {
        auto scene = BoardScene::Steps({[fighters](BoardScene& s) {
            Battle::BtStartBattle(s, static_cast<int>(fighters.size()), fighters.data());
        }});
        ASSERT_NE(TestSupport::EnterBoard(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 50, "the battle");
    }
};

TEST_F(FakeBattleTest, EveryMonsterIsBeatenAndTheBossFlagFollowsTheirRanks) {
    struct Case {
        int rank;
        int flag;
    } cases[] = {{0, 0}, {5, 0}, {1, 1}, {2, 1}, {6, 1}};
    for (const Case& c : cases) {
        PlaceMonster(3, 0, 5, 5);
        PlaceMonster(7, c.rank, 5, 5);
        GameWork::GetPlayerParam(0).p.hp = 40;
        Battle::BossDefeatFlag = 7;
        Fight({0, 7, 11}); // player 0 against records 3 and 7
        EXPECT_EQ(Enemy(3).p.hp, 0);
        EXPECT_EQ(Enemy(7).p.hp, 0);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, 40) << "players are unchanged";
        EXPECT_EQ(Battle::BossDefeatFlag, c.flag) << "rank " << c.rank;
    }
    // A beaten monster is gone at the next battle-mark update.
    Game::MenuSteps::updateBattleMarks(-1);
    EXPECT_EQ(Enemy(7).p.type, 0u);
}

TEST_F(FakeBattleTest, ATestScriptsAnotherOutcome) {
    const int monsterHp = PlaceMonster(0, 2, 5, 5).p.hp;
    ASSERT_GT(monsterHp, 0);
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope lost(
        Battle::Makers::battle, [](int, const Battle::FighterList& fighters) {
            // The player loses: the monster stands.
            GameWork::GetPlayerParam(fighters[0]).p.hp = 0;
            Battle::BossDefeatFlag = 0;
            return std::make_shared<Game::EndsAtFirstStep>();
        });
    Fight({1, 4});
    EXPECT_EQ(Enemy(0).p.hp, monsterHp) << "the monster stands";
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.hp, 0);
    EXPECT_EQ(Battle::BossDefeatFlag, 0);
}

// The board's two battle-mark makers mark the players who share a square with an opponent.
TEST_F(FakeBattleTest, TheBoardsMarkersSetTheBattleMarks) {
    auto scene = BoardScene::Steps({[](BoardScene& s) {
        // The main board is the loaded map; no cells are shown, so every square counts.
        const std::int32_t loaded = std::exchange(Game::LoadedMapId, 0);
        for (int i = 0; i < 4; ++i) {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            p.p.map = 0;
            p.p.cx = unsigned(10 + 2 * i);
            p.p.cy = 10;
            p.battle = 0;
        }
        PlaceMonster(2, 0, 12, 10); // with player 1
        Game::MenuSteps::updateBattleMarks(-1);
        EXPECT_EQ(GameWork::GetPlayerParam(1).battle, 1);
        EXPECT_EQ(GameWork::GetPlayerParam(0).battle, 0);
        Game::Makers::updateBattleMarks(s, 1); // player 1 excluded
        EXPECT_EQ(GameWork::GetPlayerParam(1).battle, 0);
        Game::LoadedMapId = loaded;
    }});
    ASSERT_NE(TestSupport::EnterBoard(scene), nullptr);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 50, "the steps");
}

TEST_F(FakeBattleTest, VillageGuardsAreRebuiltFromTheirTypeWithRankOne) {
    GameWork::WorldRecord& world = GameWork::World();
    EXPECT_EQ(Game::RespawnVillageMonsters().villageName, "") << "no village held by a monster";

    world.villages[0].owner = 5;
    world.villages[0].lv = 2;
    world.villages[0].cx = 59;
    world.villages[0].cy = 53;
    Enemy(0) = GameWork::EnemyParam();
    Enemy(0).p.type = 44;
    Enemy(0).p.hp = 1; // a guard still to be built: max_hp 0
    world.villages[3].owner = 5;
    PlaceMonster(3, 1, 53, 68).p.max_hp = 30; // already built: kept
    Enemy(3).p.hp = 17;
    world.villages[5].owner = 2; // a player's village: no guard
    Enemy(5) = GameWork::EnemyParam();
    Enemy(5).p.type = 9;

    const Game::RespawnedVillage last = Game::RespawnVillageMonsters();
    EXPECT_EQ(Enemy(0).p.type, 44u);
    EXPECT_EQ(Enemy(0).rank, 1);
    EXPECT_GT(Enemy(0).p.max_hp, 0);
    EXPECT_EQ(Enemy(0).p.hp, Enemy(0).p.max_hp);
    EXPECT_EQ(Enemy(0).p.cx, 59u);
    EXPECT_EQ(Enemy(0).p.cy, 53u);
    EXPECT_EQ(Enemy(0).p.status[29], -1);
    EXPECT_EQ(Enemy(3).p.hp, 17);
    EXPECT_EQ(Enemy(5).p.max_hp, 0);
    EXPECT_EQ(last.villageName, GetText(4547));
    EXPECT_EQ(last.sizeWord, GetText(4546));
    EXPECT_EQ(last.monsterName, Enemy(0).p.name);
    EXPECT_FALSE(last.villageName.empty());
}

} // namespace FakeBattleTestLocal
