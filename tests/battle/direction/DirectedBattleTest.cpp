// Whole battles on the board through the battle behaviour with the real direction: each action's
// scripts are small hand-written ones, so the blows meet through the interpreter in the running
// battle and every action ends within a frame bound.
#include "game/BoardModeFixture.h"

#include "battle/direction/CoDirection.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/memory/QXAllocator.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace DirectedBattleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Battle::ScriptWord;
using Commands = std::array<std::int32_t, 2>;

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// Attack: the acting script strikes once and waits for its motion; the defence script takes the
// blow and waits for the number.
constexpr ScriptWord kAttackScript[] = {2, 20, 2, 173, 8002, 8018};
constexpr ScriptWord kReceiveScript[] = {2, 8009, 8008, 8018};

class BattleDirectionBattle : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).rank = 2;
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        // Too weak to beat anybody in one blow.
        Enemy(0).p.atk = Enemy(0).p.b_atk = 1;
        Hold({{4, 0x10}});
    }

    // One battle between player 0 and the monster, both sides attacking; returns the frames it
    // took.
    int Fight() {
        auto scene = BoardScene::Steps({[](BoardScene& s) {
            const std::int32_t fighters[] = {0, 4};
            Battle::BtStartBattle(s, 2, fighters);
        }});
        EXPECT_NE(Enter(scene), nullptr);
        int frames = 0;
        TestSupport::FrameWatchdog().RunUntil(
            [&] {
                ++frames;
                return scene->Finished();
            },
            3000, "the battle");
        return frames;
    }

    std::vector<std::array<int, 3>> blows; // attacker slot, defender slot, damage
    std::vector<int> endCodes;
    std::vector<int> directions;

private:
    using DirectionMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>;
    Game::Maker<int()>::Scope m_first{Battle::Makers::firstMove, [] { return 0; }};
    Game::Maker<std::uint8_t()>::Scope m_fight{Battle::Makers::skipFight, [] { return std::uint8_t(0); }};
    Game::Maker<std::optional<Commands>(int)>::Scope m_commands{
        Battle::Makers::commands, [](int) -> std::optional<Commands> { return Commands{2, 2}; }};
    DirectionMaker::Scope m_direction{Battle::Makers::direction, [this](Battle::PL_ODER* action, int damage) {
                                          directions.push_back(action->actingSide);
                                          Battle::Direction.actorScript = kAttackScript;
                                          Battle::Direction.otherScript = kReceiveScript;
                                          return std::allocate_shared<Battle::CoDirection>(
                                              QX::Allocator<Battle::CoDirection>(), action, damage);
                                      }};
    Game::Maker<void(const Battle::PL_ODER&, int)>::Scope m_blow{
        Battle::Makers::blow,
        [this](const Battle::PL_ODER& a, int damage) { blows.push_back({a.attackerSlot, a.defenderSlot, damage}); }};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{
        Battle::Makers::battleEnd, [this](int code, const Battle::PL_ODER&) { endCodes.push_back(code); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                      int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
};

TEST_F(BattleDirectionBattle, BothActionsAreDirectedByTheirScriptsAndTheBattleEnds) {
    const int frames = Fight();
    EXPECT_EQ(directions, (std::vector<int>{0, 1}));
    ASSERT_EQ(blows.size(), 2u) << "each blow lands once, when the receiving script takes it";
    EXPECT_EQ(blows[0][0], 0);
    EXPECT_EQ(blows[0][1], 1);
    EXPECT_EQ(blows[1][0], 1);
    EXPECT_EQ(blows[1][1], 0);
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_LT(frames, 3000);
}

// A killing blow on a ranked monster in the running battle: the replay shows it three times, the
// damage lands once and the battle ends with the defeat.
TEST_F(BattleDirectionBattle, AKillingBlowLandsOnceAndEndsTheBattle) {
    Enemy(0).p.hp = 1;
    Enemy(0).p.def = Enemy(0).p.b_def = 0;
    Fight();
    EXPECT_EQ(directions, std::vector<int>{0});
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_EQ(blows[0][1], 1);
    EXPECT_EQ(endCodes, std::vector<int>{1});
}

} // namespace DirectedBattleTestLocal
