// The battle of the battle benchmarks: four computer players in two leagues (0 with 2, 1 with 3)
// and a scene that starts one battle after the other between players 0 and 1.
#pragma once

#include "battle/flow/BattleScene.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"

#include "BenchGame.h"

#include <array>

namespace Bench {

// Starts one battle after the other between players 0 and 1.
class BattleScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        for (int i = 0; i < 4; ++i) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            player.p.hp = player.p.max_hp = 999;
        }
        const std::array<std::int32_t, 2> fighters = {0, 1};
        Game::PointPadAt(0);
        Game::UpdateCpuInputFlag(0);
        Battle::BtStartBattle(*this, int(fighters.size()), fighters.data());
        return true;
    }
};

// Four computer players in two leagues: 0 with 2, 1 with 3.
inline void SetUpFourComputers() {
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    const int jobs[4] = {0, 2, 5, 7};
    for (int i = 0; i < 4; ++i) {
        GameWork::Player player(jobs[i], 0);
        GameWork::PlayerParam& pp = player.m_param;
        pp.com = pp.p_com = 2;
        pp.pad_slot = -1;
        pp.p.status = {};
        pp.p.status[29] = -1;
        pp.union_p = (i + 2) % 4;
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261215);
}

} // namespace Bench
