// The villain's turn online: the boss check at the start of player 0's turn runs the villain's
// real action (his line in the face window, then a quarter of everyone's money) on player 0's
// machine and as the other machine plays it, each machine with another C rand() seed. Both end with
// the same game state and generator.
#include "gamework/magic/FieldMagicOnline.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/rules/FinalBoss.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"
#include "support/GameRun.h"
#include "support/RandomDraws.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace VillainOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

// Sets the generator and runs the boss check, so that both machines start the check alike.
class CheckFrom : public QXFramework::Behaviour::Co {
public:
    explicit CheckFrom(CRandom::State state) : m_state(state) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume != 0) {
            m_resume = kFinished;
            return false;
        }
        m_resume = 1;
        CRandom::GetInstance()->SetState(m_state);
        return static_cast<Game::GameBehaviour&>(*self).StartCo(Game::Makers::checkBoss());
    }

private:
    CRandom::State m_state;
};

// The first state whose first draw opens the villain's gate and whose second picks column 0.
CRandom::State MoneyState() {
    for (std::int32_t c = 0;; ++c) {
        const CRandom::State s{1, c};
        const auto d = TestSupport::DrawsFrom(s, 2);
        if (d[0] % 5 == 0 && d[1] % 6 == 0) return s;
    }
}

// The online plays of the fixture, outside a test of their own (the suite is shared).
class VillainPlays : public FieldMagicOnline {
public:
    void TestBody() override {}
    void Finish() { TearDown(); }
    Play Turn(bool decidingHere, const std::vector<Batch>& send) {
        std::srand(decidingHere ? 1u : 977u);
        GameWork::Magic::GetInstance().bossEventResult = -1;
        return PlayOnline(
            decidingHere, send, [] { return Game::GameBehaviour::MakeCo<CheckFrom>(MoneyState()); }, {},
            [] {
                GameWork::TURN& turn = GameWork::World().turn;
                turn.story = 1;
                turn.dark = 0;
                // Level 5 with three players: money 1/4 in column 0.
                turn.boss = 23;
                GameWork::PevInstance().m_WarusaCount = GameWork::Pev::WarusaCount(0);
                Game::InitVillageTable();
                GameWork::World().villages[0].owner = 6;
                GameWork::EnemyParam& boss = GameWork::World().enemies[Game::kBossRecord].m_param;
                boss = GameWork::EnemyParam();
                boss.p.hp = boss.p.max_hp = 30;
                boss.p.cx = GameWork::World().villages[0].cx;
                boss.p.cy = GameWork::World().villages[0].cy;
                for (int i = 0; i < 3; ++i) GameWork::GetPlayerParam(i).p.money = 400 * (i + 1) + 3;
            });
    }
};

TEST(VillainDevilOnline, AVillainsTurnEndsAlikeOnBothMachines) {
    ASSERT_TRUE(TestSupport::StartGame());
    {
        VillainPlays plays;
        const Play here = plays.Turn(true, {});
        EXPECT_EQ(GameWork::Magic::GetInstance().bossEventResult, 0) << "the villain acted";
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 403 - 100);
        EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 1203 - 300);
        EXPECT_GE(here.batches.size(), 3u) << "the villain's messages were read on player 0's machine";
        plays.Finish();

        const Play there = plays.Turn(false, here.batches);
        EXPECT_EQ(GameWork::Magic::GetInstance().bossEventResult, 0);
        ExpectSamePlay(there, here);
        plays.Finish();
    }
    TestSupport::StopGame();
}

} // namespace VillainOnlineTestLocal
