// Whole battles among computer players and monsters as the board starts them: the real battle with
// its real choices and message waits, every key pressed by the computer players' automatic input,
// nothing scripted. Each battle must reach its end, and one seed must give one battle.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace WholeBattleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

struct Outcome {
    // Whether side 0's partner came in, as the introduction left it.
    int partnerPresent = -1;
    std::vector<int> endCodes;
    std::vector<int> blowAttackers;
    int result = -1;
    std::string records;
    CRandom::State random{};
};

std::string Records() {
    std::ostringstream out;
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        out << "p" << p << " hp " << pp.p.hp << " money " << pp.p.money << " atk " << pp.p.atk << " status";
        for (int s : pp.p.status)
            out << ' ' << s;
        out << " items";
        for (int i : pp.item)
            out << ' ' << i;
        out << " magic";
        for (int m : pp.magic)
            out << ' ' << m;
        out << " uses " << pp.p.m_atk_n << "; ";
    }
    for (int e = 0; e < 2; ++e)
        out << "e" << e << " hp " << Enemy(e).p.hp << " money " << Enemy(e).p.money << "; ";
    return out.str();
}

class WholeBattle : public BoardModeTest {
protected:
    // Four computer players of different levels, one seed; every player strong enough to stand a
    // few blows, and a monster of the first area in enemy record 0.
    void SetUpRecords(std::int32_t seed, int monsterRank) {
        BoardRecord board;
        board.Computer(1).Computer(3).Computer(5).Computer(2).Seed(seed);
        UseRecord(board);
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).rank = monsterRank;
        GameWork::EnemyParam::InitFromMonster(20, &Enemy(1), 0, at);
    }

    // Runs the battle among the fighters from a board scene until the board goes on.
    Outcome Fight(const std::vector<std::int32_t>& fighters, unsigned cSeed) {
        Outcome outcome;
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&outcome](int code, const Battle::PL_ODER&) { outcome.endCodes.push_back(code); });
        Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
            Battle::Makers::blow,
            [&outcome](const Battle::PL_ODER& a, int) { outcome.blowAttackers.push_back(a.attackerSlot); });
        Game::Maker<void(QXFramework::Behaviour&)>::Scope introduced(
            Battle::Makers::introduction,
            [&outcome](QXFramework::Behaviour&) { outcome.partnerPresent = Battle::State().partnerPresent[0]; });
        std::srand(cSeed);
        auto scene = BoardScene::Steps({[fighters](BoardScene& s) {
            // As the turn of the first fighter leaves the input: its pad, and the automatic input of
            // a computer player.
            Game::PointPadAt(fighters[0]);
            Game::UpdateCpuInputFlag(fighters[0]);
            Battle::BtStartBattle(s, int(fighters.size()), fighters.data());
        }});
        if (!Enter(scene)) {
            ADD_FAILURE() << "the board did not start";
            return outcome;
        }
        // Every message waits for its automatic press: a battle takes a few hundred frames.
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
        EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
        EXPECT_EQ(Battle::State().participantCount, 0) << "the battle state is back at its defaults";
        outcome.result = Battle::BossDefeatFlag;
        outcome.records = Records();
        CRandom::GetInstance()->GetState(outcome.random);
        LeaveBoard();
        return outcome;
    }

    // The same battle twice from the same records and seed, with the C library's generator seeded
    // differently: both must be the same battle.
    Outcome TwiceTheSame(std::int32_t seed, int monsterRank, const std::vector<std::int32_t>& fighters,
                         void (*setUp)() = nullptr) {
        SetUpRecords(seed, monsterRank);
        if (setUp) setUp();
        const Outcome first = Fight(fighters, 1);
        SetUpRecords(seed, monsterRank);
        if (setUp) setUp();
        const Outcome second = Fight(fighters, 977);
        EXPECT_EQ(first.endCodes, second.endCodes);
        EXPECT_EQ(first.blowAttackers, second.blowAttackers);
        EXPECT_EQ(first.result, second.result);
        EXPECT_EQ(first.partnerPresent, second.partnerPresent);
        EXPECT_EQ(first.records, second.records);
        EXPECT_EQ(std::make_pair(first.random.state, first.random.counter),
                  std::make_pair(second.random.state, second.random.counter));
        EXPECT_EQ(first.endCodes.size(), 1u) << "one end sequence";
        EXPECT_FALSE(first.blowAttackers.empty()) << "blows were struck";
        return first;
    }
};

TEST_F(WholeBattle, AComputerPlayerAgainstAMonster) {
    for (const std::int32_t seed : {11, 12345}) {
        SCOPED_TRACE(seed);
        const Outcome outcome = TwiceTheSame(seed, 0, {0, 4});
        EXPECT_EQ(outcome.partnerPresent, 0) << "no league, no partner";
    }
}

TEST_F(WholeBattle, TwoComputerPlayers) {
    for (const std::int32_t seed : {7, 20261215}) {
        SCOPED_TRACE(seed);
        TwiceTheSame(seed, 0, {1, 2});
    }
}

TEST_F(WholeBattle, AComputerPlayerWithAPartnerAgainstARankedMonster) {
    // Players 0 and 3 are in a league.
    const auto league = [] {
        GameWork::GetPlayerParam(0).union_p = 3;
        GameWork::GetPlayerParam(3).union_p = 0;
    };
    for (const std::int32_t seed : {5, 424242}) {
        SCOPED_TRACE(seed);
        const Outcome outcome = TwiceTheSame(seed, 1, {0, 4}, league);
        EXPECT_EQ(outcome.partnerPresent, 1) << "player 3 fights beside player 0";
    }
}

// What each direction of a real battle was given when it started.
struct DirectionStart {
    bool actorScript = false;
    bool otherScript = false;
    bool callbacks = false;
};

// Notes what the direction starts with, then runs the direction the battle would have made.
class CoNoteDirection : public QXFramework::Behaviour::Co {
public:
    CoNoteDirection(std::shared_ptr<QXFramework::Behaviour::Co> direction, std::vector<DirectionStart>& starts)
        : m_direction(std::move(direction)), m_starts(starts) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            DirectionStart start;
            start.actorScript = Battle::Direction.actorScript != nullptr;
            start.otherScript = Battle::Direction.otherScript != nullptr;
            if (auto* battle = dynamic_cast<Battle::BattleBehaviour*>(self.get())) {
                const auto& list = battle->FrameCallbacks();
                const auto has = [&list](Battle::BattleBehaviour::FrameCallback c) {
                    return std::find(list.begin(), list.end(), c) != list.end();
                };
                start.callbacks = has(Battle::UpdateActionMotion) && has(Battle::EmptyFrameCallback) &&
                                  has(Battle::UpdateDamageNumber);
            }
            m_starts.push_back(start);
            m_resume = 1;
            if (m_direction) {
                self->GetCoroutines().Start(m_direction);
                return true;
            }
        }
        m_resume = kFinished;
        return false;
    }

private:
    std::shared_ptr<QXFramework::Behaviour::Co> m_direction;
    std::vector<DirectionStart>& m_starts;
};

TEST_F(WholeBattle, EveryDirectionStartsWithBothScriptsAndTheActionsCallbacks) {
    std::vector<DirectionStart> starts;
    const auto real = Battle::Makers::direction.Get();
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope note(
        Battle::Makers::direction, [&](Battle::PL_ODER* action, int damage) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            return std::make_shared<CoNoteDirection>(real(action, damage), starts);
        });
    SetUpRecords(7, 0);
    const Outcome outcome = Fight({1, 2}, 1);
    EXPECT_EQ(outcome.endCodes.size(), 1u);
    ASSERT_FALSE(starts.empty()) << "the battle directed its actions";
    for (const DirectionStart& start : starts) {
        EXPECT_TRUE(start.actorScript);
        EXPECT_TRUE(start.otherScript);
        EXPECT_TRUE(start.callbacks);
    }
}

} // namespace WholeBattleTestLocal
