// The villain's choice of a victim for his field spells: a rank wanted by chance (the leader most
// often), then a player of that rank who can be hit. Every draw comes from CRandom::Rand in the
// order given, so every machine of an online game picks the same player.
#pragma once

#include <span>

namespace GameWork::BossMagicRules {

// The chance in percent that the villain wants the player of each rank (leader first) in a game of
// `players` players. Four and three players have their own rows; two players take {60, 40} and one
// player {100}, so that the draw always lands on a rank that exists.
std::span<const int> RankWeights(int players);

// The villain's victim among the players, or -1. Up to 10 rounds of one weighted rank draw
// (Rand % 100 walked over RankWeights) and up to 10 player draws (Rand % players) each: a player is
// taken when it is not dead, surrendered or vanished, is not away on the UFO, is not the devil,
// holds the wanted rank and, when anyMap is 0, stands on the loaded map (loadedMap, the game's
// Game::LoadedMapId). Then up to 10 more player draws that ask everything but the rank, with the map
// test whatever anyMap is.
int ChooseBossTarget(int anyMap, int loadedMap);

} // namespace GameWork::BossMagicRules
