// An abstract run of one acting and one defence direction script, frame by frame, as the direction
// steps them: the wait codes, the hit phases handed between the two sides as the hit handlers do,
// the effect steps writing their hit phase at their impact a few frames later, thrown objects
// landing, animations and moves that end after a few frames, the floating number, the counter pose
// and the finishing replay. Nothing of the game is touched; the test only asks whether both scripts
// reach their end code within a frame bound and how often the damage landed.
#pragma once

#include "battle/script/DirectionScript.h"

#include <string>

namespace BattleTest {

class ScriptPairSimulator {
public:
    struct Setup {
        const Battle::ScriptWord* actor = nullptr;
        const Battle::ScriptWord* other = nullptr;
        int actingCommand = 2;  // BT_C of the acting side
        int defenceCommand = 2; // BT_C of the other side
        int damage = 100;
        int defenderHp = 1000;
        int attackerHp = 1000;
        bool selfBlow = false;     // attacker = defender = the acting slot
        bool counterTurns = false; // a counter to a finisher: the acting slot is the defender
        int defenceMagicKind = 0;  // 0 or 1
        bool replayable = true;    // the defender is a player or a monster of a rank that replays
        // A magic that ends in a weapon strike: its scene writes no hit phase, and once it has ended
        // the caster's wait for the impact plays this attack script, after whose end the cast
        // script goes on as the wait would have.
        const Battle::ScriptWord* strike = nullptr;
    };
    struct Result {
        bool ended = false;
        int frames = 0;
        int damageLanded = 0; // BtApplyDamage calls with damage above 0 outside replay stages 1-4
        int misplaced = 0;    // the same on the slot that is not the defender
        int replayPasses = 0; // snapshots restored
        int strikes = 0;      // weapon strikes the caster played
        std::string where;    // on failure: the words the scripts stood on
    };

    static Result Run(const Setup& setup, int frameBound);
};

} // namespace BattleTest
