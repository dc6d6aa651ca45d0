// A rules fixture with the battle state reset before and after each test, and helpers that put
// fighters into slots.
#pragma once

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "game/rules/RulesFixture.h"

namespace BattleTest {

class BattleFixture : public RulesTest::GameFixture {
protected:
    BattleFixture() { Battle::ResetBattleState(); }
    ~BattleFixture() override { Battle::ResetBattleState(); }

    // Enemy fighter 4 + index with the given hp.
    GameWork::EnemyParam& MakeEnemy(int fighter, int hp = 50) {
        GameWork::EnemyParam& e = Enemy(fighter);
        e.p.status[29] = -1;
        e.p.hp = e.p.max_hp = hp;
        e.p.name = "Monster";
        return e;
    }
    Battle::BattleSlot& Fill(int slot, int fighter) {
        Battle::FillBattleSlot(slot, fighter);
        return *Battle::GetSlot(slot);
    }
};

} // namespace BattleTest
