// A whole battle, as the board starts it, in which a human player's fighter falls to a monster:
// the attack direction hands the fall over, the angel or death direction plays, and the battle
// goes on to its end sequence and back to the board. The human takes the first choice of every menu;
// one seed gives one battle, and nothing of the direction is left when the board goes on.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/aftermath/dead/CoDeadHumanAngel.h"
#include "battle/aftermath/dead/CoDeadHumanDeath.h"
#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace DeadHumanBattleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kHumanPad = 4;
constexpr std::uint32_t kDecide = 0x10;

GameWork::EnemyParam& Enemy(int record) {
    return GameWork::World().enemies[record].m_param;
}

struct Outcome {
    std::vector<int> endCodes;
    bool fell = false;  // the fall ran
    bool angel = false; // which direction followed
    bool death = false;
    std::string records;
    CRandom::State random{};
};

std::string Records() {
    std::ostringstream out;
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
    out << "hp " << pp.p.hp << " money " << pp.p.money << " items " << pp.n_item << " magic " << pp.n_magic
        << " flg " << pp.flg << "; monster hp " << Enemy(0).p.hp;
    return out.str();
}

class DeadHumanBattle : public BattleAftermath {
protected:
    // Player 0 against a monster whose first blow fells him and that does not fall itself.
    void SetUpRecords(std::int32_t seed, int handicap, bool grimPeeper) {
        UseRecord(BoardRecord().Human(kHumanPad).Computer(3).Computer(5).Computer(2).Seed(seed));
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        Enemy(0).p.atk = 999;
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
        pp.p.hp = pp.p.max_hp;
        // Nothing to heal or revive with.
        pp.item = {};
        pp.item[0] = grimPeeper ? 50u : 0u;
        pp.n_item = grimPeeper ? 1 : 0;
        pp.p.money = 500;
        GameWork::PevInstance().SetHandicap(0, handicap);
    }

    Outcome Fight(unsigned cSeed) {
        Outcome outcome;
        std::weak_ptr<QXFramework::Behaviour> battle;
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd,
            [&outcome](int code, const Battle::PL_ODER&) { outcome.endCodes.push_back(code); });
        Game::Maker<void(QXFramework::Behaviour&)>::Scope introduced(
            Battle::Makers::introduction,
            [&battle](QXFramework::Behaviour& b) { battle = b.shared_from_this(); });
        GameHarness::beforeFrame = [&outcome, &battle] {
            // The human on the keyboard takes the first choice of every menu and reads on.
            Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
            words.hold = words.trigger = words.repeat = kDecide;
            auto b = battle.lock();
            if (!b) return;
            const auto& stack = b->GetCoroutines();
            for (std::size_t i = 0; i < stack.Size(); ++i) {
                auto* co = stack.At(i).get();
                outcome.fell = outcome.fell || dynamic_cast<Battle::CoBddInitDeadHuman*>(co);
                outcome.angel = outcome.angel || dynamic_cast<Battle::CoDeadHumanAngel*>(co);
                outcome.death = outcome.death || dynamic_cast<Battle::CoDeadHumanDeath*>(co);
            }
        };
        std::srand(cSeed);
        auto scene = BoardScene::Steps({[](BoardScene& s) {
            const std::int32_t fighters[2] = {0, 4};
            Game::PointPadAt(0);
            Game::UpdateCpuInputFlag(0);
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (!Enter(scene)) {
            ADD_FAILURE() << "the board did not start";
            return outcome;
        }
        EXPECT_TRUE(
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 12000, "the battle"));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
        EXPECT_TRUE(Battle::DeadDirectionObjects::Get().Empty()) << "nothing of the direction is left";
        outcome.records = Records();
        CRandom::GetInstance()->GetState(outcome.random);
        LeaveBoard();
        return outcome;
    }
};

TEST_F(DeadHumanBattle, APlayerWhoFallsToAMonsterGoesThroughHisDirectionAndTheBattleEnds) {
    struct Case {
        std::int32_t seed;
        bool grimPeeper; // carried: the death direction, whatever the roll
        bool death;
    } cases[] = {{3, false, false}, {17, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        SetUpRecords(c.seed, 1, c.grimPeeper);
        const Outcome first = Fight(1);
        SetUpRecords(c.seed, 1, c.grimPeeper);
        const Outcome second = Fight(977);
        ASSERT_TRUE(first.fell) << "player 0 fell";
        EXPECT_EQ(first.death, c.death);
        EXPECT_EQ(first.angel, !c.death);
        EXPECT_EQ(first.endCodes, std::vector<int>{1}) << "the battle ended as a defeat";
        // The death direction takes everything, the Grim Peeper with it.
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, c.death ? 0 : 500);
        EXPECT_EQ(GameWork::GetPlayerParam(0).n_item, 0u);
        EXPECT_EQ(first.records, second.records);
        EXPECT_EQ(std::make_pair(first.random.state, first.random.counter),
                  std::make_pair(second.random.state, second.random.counter));
    }
}

} // namespace DeadHumanBattleTestLocal
