// The U-turn boom and the phantom thief online: the week's request 34 passes the weekly barrier,
// the chooser picks the event from the shared generator, and the room owner's person reads the
// messages on. Each is played on both machines (player 0 this machine's, then the peer's), with
// different C rand() seeds; both plays end with the same game state and generator.
#include "event/world/WeeklyEventScenario.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace BoomQuakeThiefOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

// Sets the generator to state, then asks for the week's world event.
class WeekRequest : public QXFramework::Behaviour::Co {
public:
    explicit WeekRequest(CRandom::State state) : m_state(state) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            CRandom::GetInstance()->SetState(m_state);
            return static_cast<Game::GameBehaviour&>(*self).StartCo(Game::Makers::boardEvent(34));
        }
        m_resume = kFinished;
        return false;
    }

private:
    CRandom::State m_state;
};

// Day 0 of week 2, story 1: player 0's city 0 and player 1's village 1 on continent 0, the other
// villages nobody's; savings 200000 at rank 1, none for the others.
void Spring() {
    GameWork::TURN& turn = GameWork::World().turn;
    turn.week = 2;
    turn.day = 0;
    turn.story = 1;
    for (GameWork::VILLAGE& v : GameWork::World().villages) {
        v.owner = 4;
        v.lv = 0;
        v.continent = 8;
        v.total = 0;
    }
    GameWork::VILLAGE& city = GameWork::World().villages[0];
    city.owner = 0;
    city.lv = 2;
    city.income = 301;
    city.continent = 0;
    GameWork::VILLAGE& village = GameWork::World().villages[1];
    village.owner = 1;
    village.lv = 0;
    village.income = 120;
    village.continent = 0;
    // One robbed player keeps the scene within the run's frames; every player still draws.
    const int savings[] = {200000, 0, 0};
    for (int i = 0; i < 3; ++i) {
        GameWork::GetPlayerParam(i).savings = savings[i];
        GameWork::GetPlayerParam(i).rank = unsigned(i + 1);
    }
}

Play PlayEvent(Machines& machines, bool decidingHere, const std::vector<Batch>& send, int eventNo) {
    std::srand(decidingHere ? 1u : 977u);
    std::optional<CRandom::State> state;
    return machines.PlayOnline(
        decidingHere, send,
        [&state] { return Game::GameBehaviour::MakeCo<WeekRequest>(state.value_or(CRandom::State{1, 8})); }, {},
        [&state, eventNo] {
            Spring();
            state = TestSupport::FindWeeklyState(eventNo);
        });
}

TEST(WorldEventsOnline, TheUTurnAndTheThiefEndAlikeOnBothMachines) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Machines machines;
    for (const int eventNo : {34, 41}) {
        SCOPED_TRACE(eventNo);
        const Play here = PlayEvent(machines, true, {}, eventNo);
        if (eventNo == 34) {
            EXPECT_EQ(GameWork::World().villages[0].lv, 1u) << "the city moved";
            EXPECT_EQ(GameWork::World().villages[1].lv, 1u) << "to the village";
        } else {
            EXPECT_LT(GameWork::GetPlayerParam(0).savings, 200000) << "the thief struck";
        }
        const Play there = PlayEvent(machines, false, here.batches, eventNo);
        ExpectSamePlay(there, here);
    }
    machines.End();
}

} // namespace BoomQuakeThiefOnlineTestLocal
