// The rules of the castle tournament: who takes part, the line that names a player who cannot,
// the move to the arena, the champion built from the participants' averages, and the result run's
// healing, winner and prize. Nothing is drawn from CRandom.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>

namespace GameWork {
class PlayerParam;
}

namespace Event::TournamentRules {

constexpr int kMaxPlayers = 4;
// Param status entries: 14 wanted, 23 cleared for the battles, 29 the character a fighter stands for.
constexpr int kWantedStatus = 14;
constexpr int kBattleStatus = 23;
constexpr int kControllerStatus = 29;
// PlayerParam flg bits: the devil, and a participant of the running tournament.
constexpr unsigned kDevilFlag = 4;
constexpr unsigned kParticipantFlag = 0x80;
// The arena square (map 0).
constexpr int kArenaX = 63, kArenaY = 50;
// The champion: fighter 59, enemy record 55, named by text 4541.
constexpr int kChampionFighter = 59;
constexpr int kChampionRecord = 55;
constexpr TextID kChampionName = 4541;
constexpr unsigned kChampionType = 177;
constexpr int kChampionAttacks = 10;
constexpr unsigned kChampionAtk = 20, kChampionDef = 15;
constexpr int kChampionRank = 5;
// The winner's prize per week of the game.
constexpr int kPrizePerWeek = 5000;
// No winner.
constexpr int kNoWinner = 99;

using Marks = std::array<int, kMaxPlayers>;

// Whether the player may fight: alive, not wanted, not the devil and not away with the UFO.
bool TakesPart(const GameWork::PlayerParam& player);
// Marks the participants among the first `players` players and returns their count; every player
// of them also gets status entry 23 and `escape` cleared.
int MarkParticipants(Marks& marks, int players);
// The line naming a player who does not take part: dead 2211, the devil 2214, away with the UFO
// 2213, wanted 2212 (the first that holds); 0 for a participant.
TextID ExclusionLine(const GameWork::PlayerParam& player);
// Each participant gets the participant flag; when the battle convention is 0 it is also put on
// the arena square with `ct` 0.
void EnterParticipants(const Marks& marks, int players, int battleConvention);
// Builds the champion (enemy record 55) from the participants' averages; count is their number
// (at least 1). The caller recalculates fighter 59.
void BuildChampion(const Marks& marks, int players, int count);
// The result run's survey: every player still standing (alive, not wanted, not the devil, not
// escaped, not away) is healed and the last of them in index order is the winner; every other
// dead player who is neither wanted nor the devil is healed too. Returns the winner or kNoWinner.
int SettleResult(int players);
// week x 5000.
int Prize(int week);

} // namespace Event::TournamentRules
