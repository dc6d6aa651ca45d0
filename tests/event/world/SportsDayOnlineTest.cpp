// The sports day online: the week's request 34 passes the weekly barrier, the chooser picks the sports
// day from the shared generator, the race, its goods and count are drawn from it, and the room
// owner's person reads the messages on. Played on both machines (player 0 this machine's, then the
// peer's) with different C rand() seeds, both plays end with the runners on the same start square,
// the same game state and the same generator.
#include "event/world/WeeklyEventScenario.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "event/world/WorldEventRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace SportsDayOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

// The three face messages of the guide with their entrances and exits take longer than a spell.
constexpr int kBudget = 6000;

// Puts the generator at the found state, then asks for the week's world event as the week start does.
class SportsDayWeek : public QXFramework::Behaviour::Co {
public:
    explicit SportsDayWeek(std::optional<CRandom::State> state) : m_state(state) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume != 0 || !m_state) {
            m_resume = kFinished;
            return false;
        }
        m_resume = 1;
        CRandom::GetInstance()->SetState(*m_state);
        return static_cast<Game::GameBehaviour&>(*self).StartCo(
            Game::Makers::boardEvent(Event::kFirstWorldEvent));
    }

private:
    std::optional<CRandom::State> m_state;
};

// Day 0 of week 8 (autumn), story 1; the runners start anywhere but at the castle or the Arena.
Play PlaySportsDay(Machines& machines, bool decidingHere, const std::vector<Batch>& send, bool footrace) {
    std::srand(decidingHere ? 1u : 977u);
    std::optional<CRandom::State> state;
    return machines.PlayOnline(
        decidingHere, send, [&state] { return Game::GameBehaviour::MakeCo<SportsDayWeek>(state); }, {},
        [&state, footrace] {
            GameWork::TURN& turn = GameWork::World().turn;
            turn.week = 8;
            turn.day = 0;
            turn.story = 1;
            turn.w_event = 0;
            // The first state of the series whose race is the one asked for.
            CRandom::State from{};
            CRandom::GetInstance()->GetState(from);
            for (;; ++from.counter) {
                CRandom::GetInstance()->SetState(from);
                state = TestSupport::FindWeeklyState(45);
                if (!state) return;
                const TestSupport::WeeklyChoice choice = TestSupport::ChooseWeeklyFrom(*state);
                if ((TestSupport::DrawsFrom(choice.after, 1)[0] % 2 != 0) == footrace) break;
            }
        },
        {}, kBudget);
}

TEST(WorldEventsOnline, BothRacesOfTheSportsDayEndAlikeOnBothMachines) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Machines machines;
    for (const bool footrace : {true, false}) {
        SCOPED_TRACE(footrace ? "footrace" : "shopping race");
        const Play here = PlaySportsDay(machines, true, {}, footrace);
        const GameWork::TURN& turn = GameWork::World().turn;
        EXPECT_EQ(turn.w_event, footrace ? 7 : 6);
        const Event::Square start = footrace ? Event::kFootraceStart : Event::kShoppingRaceStart;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.cx, unsigned(start.column)) << i;
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.cy, unsigned(start.row)) << i;
        }
        const Play there = PlaySportsDay(machines, false, here.batches, footrace);
        ExpectSamePlay(there, here);
    }
    machines.End();
}

} // namespace SportsDayOnlineTestLocal
