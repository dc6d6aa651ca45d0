// Two fighters for the battle rules, each a Param of its own, with a game state (the players'
// treasures) and a scripted generator.
#pragma once

#include "battle/rules/Combatant.h"
#include "battle/rules/ScriptedRandom.h"
#include "game/rules/RulesFixture.h"
#include "gamework/rules/WeaponTable.h"

#include <vector>

namespace BattleTest {

class BattleRulesFixture : public RulesTest::GameFixture {
protected:
    static GameWork::Param Stats(int atk, int def, int spd = 0, int mgc = 0) {
        GameWork::Param p;
        p.atk = atk;
        p.def = def;
        p.spd = spd;
        p.mgc = mgc;
        return p;
    }
    static Battle::Combatant PlayerOf(GameWork::Param& p, int weapon = 0, int shield = 0) {
        Battle::Combatant c;
        c.param = &p;
        c.player = true;
        c.weapon = weapon;
        c.shield = shield;
        c.weaponType = GameWork::WeaponTable[std::size_t(weapon)].type;
        return c;
    }
    static Battle::Combatant MonsterOf(GameWork::Param& p, int weakType = 8, int magicWeakType = 0, int row = 10) {
        Battle::Combatant c;
        c.param = &p;
        c.weakType = weakType;
        c.magicWeakType = magicWeakType;
        c.monsterRow = row;
        return c;
    }
    // Scripts the coming draws; the values they will have.
    std::vector<std::uint32_t> Next(const std::vector<Draw>& draws) { return ScriptRandom(draws); }
    static int Draws() { return DrawsSinceScript(); }
};

} // namespace BattleTest
