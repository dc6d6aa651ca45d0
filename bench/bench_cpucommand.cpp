// One command decision of a computer player in a battle against a monster: the acting side (the
// masks and the reasoned offence choice, with a magic and a special skill to weigh) and the
// defending side (the defence choice, which makes the most damage estimates). Each decision runs a
// dozen damage estimates over the battle slots.
#include "battle/rules/MonsterTable.h"
#include "battle/rules/choice/CpuCommand.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMonster = 4;

// A computer player (class 1, Drain and the Perfect Health skill) in slot 0 and a monster of row 12
// with Meteor in slot 1, both with enough hp that no rule ends the reasoning early.
struct Battle1v1 {
    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();
    GameWork::GameStateScope scope{*state};

    Battle1v1() {
        state->random = std::make_shared<CRandom>(1);
        GameWork::PlayerParam& pp = state->players.emplace_back(1, 0).m_param;
        pp.p.status[29] = -1;
        pp.union_p = -1;
        pp.p.hp = pp.p.max_hp = 900;
        pp.p.atk = 120;
        pp.p.def = 80;
        pp.p.spd = 60;
        pp.p.mgc = 70;
        pp.p.m_atk = 17;
        pp.p.m_atk_n = 3;
        pp.n_item = 2;
        pp.item[0] = 10;
        pp.item[1] = 11;
        GameWork::EnemyParam& e = state->world.enemies[kMonster - 4].m_param;
        const int at[2] = {1, 1};
        GameWork::EnemyParam::InitFromMonster(12, &e, 0, at);
        e.rank = 3;
        e.p.hp = e.p.max_hp = 3000;
        e.p.atk = 150;
        e.p.def = 70;
        e.p.spd = 55;
        e.p.mgc = 90;
        e.p.m_atk = 1;
        e.p.m_atk_n = 5;
        Battle::ResetBattleState();
        Battle::FillBattleSlot(0, 0);
        Battle::FillBattleSlot(1, kMonster);
        Battle::GetSlot(0)->controller = Battle::kControlCom;
        Battle::GetSlot(1)->controller = Battle::kControlCom;
    }
    ~Battle1v1() { Battle::ResetBattleState(); }
};

// range(0): 0 the player acts, 1 it defends.
void BM_BtCpuCommand(benchmark::State& state) {
    Battle1v1 battle;
    const int acting = state.range(0) == 0 ? 0 : 1;
    Battle::GetSide(acting).defending = 0;
    Battle::GetSide(acting ^ 1).defending = 1;
    CRandom::State start{};
    CRandom::GetInstance()->GetState(start);
    for (auto _ : state) {
        // Every decision starts from the same generator state, so each runs the same path.
        CRandom::GetInstance()->SetState(start);
        benchmark::DoNotOptimize(Battle::BtCpuCommand(0));
    }
    CRandom::State end{};
    CRandom::GetInstance()->GetState(end);
    state.counters["draws"] = double(end.counter - start.counter);
}
BENCHMARK(BM_BtCpuCommand)->Arg(0)->Arg(1);

} // namespace
