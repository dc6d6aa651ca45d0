// The fighters of the board game as every rule reads and writes them: players 0-3 (the player
// vector) and enemies 4-62 (entries 0-58 of the enemy table; 58 is the boss slot). Finding a
// fighter's records, healing, dealing damage with death and revival, the battle parameters from
// base values, equipment, treasures and statuses, and the players' ranking by net worth.
#pragma once

#include <array>
#include <functional>
#include <utility>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

constexpr int kPlayerSlots = 4;
constexpr int kFirstEnemy = 4;
constexpr int kBossFighter = 58;

// True for a player of this game (0 to the player count - 1, at most 3).
bool IsPlayerFighter(int fighter);
// True for a fighter number of the enemy table (4-62).
bool IsEnemyFighter(int fighter);

// (PlayerParam, Param) of a fighter; the PlayerParam is null for an enemy, both are null for a
// number that names no fighter.
std::pair<GameWork::PlayerParam*, GameWork::Param*> GetFighterParams(int fighter);
// The Param of a fighter; std::out_of_range for a number that names no fighter.
GameWork::Param& FighterParam(int fighter);
// (Param of b, Param of a).
std::pair<GameWork::Param*, GameWork::Param*> GetParamPair(int a, int b);

// hp += n; at max_hp or above hp becomes max_hp and the result is 1, else 0.
int AddHp(int fighter, int n);

// What DamageFighter needs of the running game besides the records.
struct DamageContext {
    bool battleActive = false;
    int loadedMapId = -1;
    // Unlocks achievement n for player p; may be empty.
    std::function<void(int player, int achievement)> unlockAchievement;
};

// Results of DamageFighter.
enum DamageResult : int {
    kDamageAlive = 0,
    kDamageDead = 1,
    kDamageRevived = 2,          // by a Revival (item 3), used up
    kDamageResurrected = 3,      // by a Resurrector (item 59), which stays
    kDamageResurrectorBroke = 4, // by a Resurrector, used up
};

// Takes damage from the target's hp. At 0 a player is reset and revived by a carried Revival or
// Resurrector (one draw decides whether the Resurrector breaks), or dies: its turns out of play,
// its return to the revival point and the defeat counters. A dead enemy frees the villages on its
// square. countHeavyHit: a player's hit of 999 or more in a battle unlocks achievement 40.
int DamageFighter(int target, int attacker, int damage, bool countHeavyHit, const DamageContext& context);

// How much the status effects changed atk, def, spd and mgc in the last CalcFighterParam.
extern std::array<int, 4> StatDelta;

// Recomputes atk, def, spd and mgc (players also phy, b_max_hp, max_hp and treasure) from the base
// values, equipment, treasures, statuses and battle statuses; fills StatDelta.
void CalcFighterParam(int fighter);
// How the status effects change a stat (0 attack, 1 defence, 2 speed, 3 magic), after
// CalcFighterParam: 2 raised, 1 lowered, 0 unchanged; the text type that writes the stat.
int GetStatChangeType(int fighter, int stat);
// Every player's parameters, total, lowest and rank (equal totals share a rank).
void RecalcAllPlayers();

// A player other than the current one who is the devil (type 8), else -1.
int FindDevilPlayer();
// True when the current fighter is a player whose battle mark is set.
bool IsCurrentPlayerInBattle();

} // namespace Game
