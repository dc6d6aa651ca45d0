// The status check in a whole battle on the board: the introduction runs it once for each of the
// two fighters, so every counter of both ticks exactly once per battle.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleScene.h"
#include "foundation/records/BT_STAT.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "support/MessageRecorder.h"

#include <memory>
#include <vector>

namespace StatusCheckInBattleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// Returned by reference, so what a test writes here lands in the world's own enemy record.
GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

class StatusCheckInBattle : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        const int at[2] = {5, 5};
        // Fills the enemy's record from monster 12, so it has to run before the lines below that
        // replace its hit points, attack and magic.
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(), 0, at);
        Enemy().p.hp = Enemy().p.max_hp = 999;
        Enemy().p.atk = Enemy().p.b_atk = 1;
        Enemy().p.mgc = Enemy().p.b_mgc = 1;
        Hold({{4, 0x10}});
    }

    // The list is captured by value because the step runs later, inside the scene, and hands out a
    // pointer into that copy. An ASSERT that fails here leaves only this helper, and the test body
    // goes on to its own expectations.
    void Fight(std::vector<std::int32_t> fighters) {
        auto scene = BoardScene::Steps({[fighters](BoardScene& s) {
            Battle::BtStartBattle(s, int(fighters.size()), fighters.data());
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4500, "the battle");
    }

    TestSupport::MessageRecorder log;

private:
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                       // Every message wait ends at its first step, so no text holds up the
                       // battle; the ids checked in the test are read from the log instead.
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
};

TEST_F(StatusCheckInBattle, BothFightersCountersTickOncePerBattle) {
    GameWork::BT_STAT& player = GameWork::GetPlayerParam(0).p.bt_stat;
    GameWork::BT_STAT& monster = Enemy().p.bt_stat;
    // Starting above 1 makes a repeated check visible: confusion 3 must end at 2, and a second
    // tick would leave 1.
    player.confusion = 3;
    player.disapear = 1;
    monster.playdumb = 4;
    monster.weakness = 2;
    // Fighter 0 is the first player and 4 the enemy, as 0 to 3 are the players.
    Fight({0, 4});
    EXPECT_EQ(player.confusion, 2);
    EXPECT_EQ(player.disapear, 0);
    EXPECT_EQ(monster.playdumb, 3);
    EXPECT_EQ(monster.weakness, 1);
    // The player's end of invisibility, then the monster's reminder that it plays dumb.
    std::vector<int> checks;
    // Other battle texts are skipped while order and repeats are kept, so a text shown twice or in
    // swapped order fails the comparison.
    for (const Game::ShownMessage& m : log.messages)
        if (m.textId == 598 || m.textId == 319) checks.push_back(m.textId);
    EXPECT_EQ(checks, (std::vector<int>{598, 319}));
}

} // namespace StatusCheckInBattleTestLocal
