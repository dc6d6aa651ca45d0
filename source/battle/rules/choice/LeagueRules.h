// Whether a league partner comes to help in a battle.
#pragma once

#include "foundation/text/GameText.h"

namespace GameWork {
class PlayerParam;
}

namespace Battle {

// The reason the partner cannot come, as the entry of Battle::LeagueRefusalTexts for the first of
// its conditions that holds (status entries 0, 1, 2, 24, 14, 28 non-zero, entry 29 not -1, entry 23
// non-zero, then `ufo` non-zero); 0 when the partner can come.
TextID LeagueRefusalReason(const GameWork::PlayerParam& partner);

// Whether the opposing main fighter is worth calling a partner against: a player (kind 1), or a
// monster (kind 0) whose rank is neither 0 nor 5.
bool LeagueOpponentQualifies(int opponentKind, int opponentRank);

} // namespace Battle
