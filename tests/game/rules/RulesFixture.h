// A game state of its own for each rules test: players with no alliance and no controller, an
// empty world, and a generator whose next draws the test chooses. Draws are counted with the
// generator's own counter.
#pragma once

#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace RulesTest {

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(int players = 4) {
        for (int i = 0; i < players; ++i) {
            GameWork::PlayerParam& pp = state->players.emplace_back().m_param;
            pp.union_p = -1;
            pp.p.status[29] = -1;
            pp.p.name = "Player " + std::to_string(i);
        }
        state->random = std::make_shared<CRandom>(0);
    }

    GameWork::PlayerParam& Player(int i) { return state->players[std::size_t(i)].m_param; }
    GameWork::EnemyParam& Enemy(int fighter) { return state->world.enemies[fighter - 4].m_param; }
    GameWork::WorldRecord& World() { return state->world; }

    // The next CRandom::Rand() returns value (the step then shifts 16 x value right by 3).
    void NextRandIs(std::uint32_t value) {
        state->random->SetState({std::int32_t(2 * value), 8});
        m_counterAtChoice = 8;
    }
    // Draws since the last NextRandIs (or since the start).
    int Draws() const {
        CRandom::State s{};
        state->random->GetState(s);
        return s.counter - m_counterAtChoice;
    }

    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();

private:
    GameWork::GameStateScope m_scope{*state};
    std::int32_t m_counterAtChoice = 0;
};

} // namespace RulesTest
