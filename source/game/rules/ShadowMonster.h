// The shadow monster (monster 176): a player's own monster slot (enemy record p + 55) made into a
// stronger copy of the player.
#pragma once

#include "game/rules/EncounterTables.h"

namespace Game {

// The monster of the landing events that ask for a fight (the shadow is kShadowMonster).
constexpr int kEventMonster = 175;
// The enemy record of player p's own monster slot is p + kOwnMonsterRecord; its fighter number is
// p + kOwnMonsterFighter.
constexpr int kOwnMonsterRecord = 55;
constexpr int kOwnMonsterFighter = 59;
// The rank of a monster in a player's own slot: no story effect.
constexpr int kEventMonsterRank = 5;

// When player p's slot holds the shadow (Param type 176): its level is the player's; its base
// strengths are the player's atk, def, spd and mgc times 1.5 (truncated); max_hp and hp twice the
// player's max_hp, at most 9999; its money the player's mdrG; status entry 31 the player; rank 5.
// Any other monster in the slot is left as it is.
void SetupShadowMonster(int player);

} // namespace Game
