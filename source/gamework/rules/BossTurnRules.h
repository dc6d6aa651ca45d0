// The villain's turn as rules over the game record: his action table by level and column, the
// second choice when his pick cannot be carried out, the amounts he takes, the squares his rocks
// fall on, the villages he downgrades or sends monsters against, and the revival of the monsters.
// Every draw comes from CRandom, in the order the turn makes them; a rule that draws says so.
#pragma once

#include "game/rules/BoardCells.h"

#include <array>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace GameWork::BossRules {

// The action kinds of the table; 0 (column 5 of every row) means the fallback.
enum Kind : int { kFallback = 0, kMoney = 1, kRevenue = 2, kSpell = 3, kTraps = 4, kRocks = 5, kDowngrade = 6, kAssault = 7 };
struct Action {
    int kind;
    // Money: the divisor; revenue: areas; spell: the magic id; traps, rocks, downgrade, assault: how many.
    int amount;
};
inline constexpr int kLevels = 27;
inline constexpr int kColumns = 6;
extern const std::array<std::array<Action, kColumns>, kLevels> BossActionTable;

// The level: boss / players - 3, kept within 0-26 (0 without players).
int Level(int boss, int players);
// One draw: CRandom Next(2147483647) % 6.
int DrawColumn();

// The second choice: 0 darkness, 1 move, 2 revive, 3 and 4 pass. r = Rand() % 4, one more while
// it is dark; on a map above 3 a second draw Rand() % 3 + 2 replaces it; in story 6 it is 3.
enum Fallback : int { kDarkness = 0, kMove = 1, kRevive = 2, kPass = 3 };
int DrawFallback(int dark, int cursorMap, int story);
// The darkness's turns: Rand() % 3 + 6.
int DrawDarkness();

// The devil (type 8) is never robbed.
inline constexpr unsigned kDevilType = 8;
// Whether some player (not the devil) holds at least divisor G.
bool MoneyWorthTaking(int divisor);
// Whether player p is robbed by divisor, and how much: money / divisor (0 when not robbed).
int MoneyTaken(const PlayerParam& player, int divisor);

// An area's village revenue: the players' totals in its bank record.
int AreaRevenue(int area);
// The areas below areasInPlay that hold some revenue.
int AreasWithRevenue(int areasInPlay);
// Draws Next(2147483647) % areasInPlay until the area holds revenue; -1 (no draw) when none does.
int DrawRobbedArea(int areasInPlay);
// The boss takes area's revenue (read from the bank again): his money grows by it (9 digits,
// debts allowed), the area's villages' stored revenue goes to 0 and the banks are summed anew.
// Returns the amount.
int RobArea(int area, Param& boss);

// Rock slots 0-3 are the villain's and the items'.
inline constexpr int kBoardRocks = 4;
inline constexpr int kRockTries = 16;
int FreeRockSlots();
// The first free slot among 0-3, -1 when none is.
int FirstFreeRockSlot();
// Whether a rock of slots 0-3 stands on (x, y) of map.
bool RockStandsOn(int x, int y, unsigned map);
// The fighter a rock falls next to: player Rand() % players, then the boss (58) instead when a
// second Rand() % players is 0. Two draws always.
int DrawRockHost(int players);
struct RockSquare {
    bool found = false;
    int x = 0;
    int y = 0;
};
// From the host's square: a direction Rand() % 4 (up, down, left, right), then along it over
// road cells (1-9) to the first square (cell above 9). A walk that reaches cell 0 (off the map
// reads 0) or a square holding a rock of slots 0-3 on map counts as a try; after 16 tries the
// rock is given up.
RockSquare SearchRockSquare(const Game::BoardCells& cells, int hostX, int hostY, unsigned map);
// A rock stays for players x (Rand() % 2 + 4) player turns.
int DrawRockTurns(int players);

// Villages below villagesInPlay on a continent below areasInPlay, held by nobody or a player, and
// developed.
int DowngradeCount(int villagesInPlay, int areasInPlay);
// Draws Rand() % villagesInPlay until the village is held by nobody or a player and developed
// (its area is not tested); -1 (no draw) when no village in play qualifies.
int DrawDowngradeVillage(int villagesInPlay);

// The villages (of all 54, in index order) on a continent below areasInPlay held by nobody or a
// player, less those in `skip`.
std::vector<int> AssaultCandidates(int areasInPlay, const std::vector<int>& skip = {});

// The first village the boss holds (owner 6), -1 when none.
int BossVillage();
// Whether the boss can move: a village of his and at least two villages in play.
bool CanMove(int villagesInPlay);
// Draws Rand() % villagesInPlay again while it equals old. Call only when CanMove holds.
int DrawMoveVillage(int old, int villagesInPlay);

// Every enemy record (fighters 4-62) back at full HP, its sleep, illusion, curse, possession,
// poison and lowered stats gone.
void ReviveEnemies();

// Friday's share of a player's savings: savings / 50. The savings fall by it (kept within
// 0-999999999) and the boss's money grows by it (kept within +-999999999). Returns the share.
int RaidSavings(PlayerParam& player, Param& boss);

// The whale's squares: x 8-30 (outer), y 8-27, cell 19.
struct Square {
    int x = 0;
    int y = 0;
    bool operator==(const Square&) const = default;
};
std::vector<Square> WhaleSquares(const Game::BoardCells& cells);

} // namespace GameWork::BossRules
