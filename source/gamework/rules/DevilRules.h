// The rules of the devil form: what becoming the devil takes away and gives, what the return gives
// back, the monster armies that take the devil's villages, the costs of the devil's events and the
// continents its Land Warp can reach. Pure record work; the scenes around them live in
// gamework/devil/.
#pragma once

#include <array>
#include <vector>

namespace GameWork {

class Param;
class PlayerParam;

namespace DevilRules {

// The Param type of the devil.
inline constexpr unsigned kDevilType = 8;
// PlayerParam flg: the player is the devil.
inline constexpr unsigned kDevilFlag = 0x4;
// PlayerParam flg bits cleared on the way in (companions, disguise and the like).
inline constexpr unsigned kClearedFlags = 0x3fcfe;
// PlayerParam flg: a computer devil has used its warp of this period.
inline constexpr unsigned kCpuWarpUsedFlag = 1u << 29;
// Param status slot that marks the devil form, and its value.
inline constexpr int kMarkSlot = 10;
inline constexpr int kMarkValue = 5;
// The character redirect slot of Param status.
inline constexpr int kRedirectSlot = 29;
// Village owners.
inline constexpr unsigned kOwnerNobody = 4;
inline constexpr unsigned kOwnerMonsters = 5;
// The devil's equipment and values.
inline constexpr unsigned kWeapon = 45;
inline constexpr unsigned kArmor = 31;
inline constexpr unsigned kShield = 27;
inline constexpr unsigned kMagicAttack = 19;
inline constexpr unsigned kMagicDefence = 15;
inline constexpr int kMagicAttackCount = 99;
// devil_cnt of a devil made by a landing event.
inline constexpr int kSquareDevilCount = 11;
inline constexpr int kExpCap = 999999999;
inline constexpr int kContinents = 9;
inline constexpr int kEventCount = 10;
// The most Dark Aura points the gauge shows.
inline constexpr int kAuraGauge = 100;

// The monsters of each continent's army: one per village of the continent.
extern const std::array<std::vector<int>, kContinents> Armies;

// devil_cnt of a new devil: keep 1 (a landing event) gives 11; keep 0 (the item) the week, or
// devilDay when that is above 0 and below the week, then + 1.
int DevilCount(int keep, int week, int devilDay);

// Player becomes the devil in the game record: its own values kept in the w_ fields; money, items,
// magic, statuses, battle state, puppet, rock and villages given up (savings too when keep is 0);
// the flags, points and devil_cnt set; the devil's equipment and values on, hp not yet raised (the
// caller works out the stats with type 8, then puts type back and fills hp).
void EnterDevilForm(int player, int keep);

// Player's own equipment, values and type back, the devil flags, counters and mark cleared. Money,
// items and magic do not come back.
void LeaveDevilForm(PlayerParam& player);

// The devil's recovery on a village of its side: full hp and the ailment slots cleared; the devil
// mark (slot 10) and the other slots stay.
void RecoverDevil(Param& param);

// The monster that takes village v: drawn from its continent's army with CRandom until it is none
// of those already holding a monster village of that continent. -1 (no draw) for a village
// outside 0-53 or a continent whose army is all in place.
int DrawArmyMonster(int village);

// The Dark Aura cost of event k (10 x (k + 1)).
constexpr int EventCost(int k) {
    return 10 * (k + 1);
}
// The menu colour of event k for the points held: 1 when it costs more, else 0.
constexpr int EventColour(int k, int points) {
    return EventCost(k) > points ? 1 : 0;
}

// Why the menu refuses event k: the text of the refusal (1233 too few points, 1232 Land Warp with
// fewer than two continents open), 0 when it is accepted.
int EventRefusal(int k, int points, int story);

// The continents open for story: story capped to 0..9.
int OpenContinents(int story);
// The Land Warp list: the open continents in order without the current one.
std::vector<int> WarpList(int open, int current);
// The position of continent in the Land Warp list, -1 when it is not there.
int WarpListPosition(int continent, int open, int current);

struct Square {
    int column, row;
};
// The arrival square of each continent (all on board map 0).
extern const std::array<Square, kContinents> WarpArrivals;
// The Land Warp backdrop for the open continents: 1 from five on, else 0.
constexpr int WarpBackdrop(int open) {
    return open >= 5 ? 1 : 0;
}

} // namespace DevilRules
} // namespace GameWork
