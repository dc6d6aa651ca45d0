// The rules of the inn, the castle and the church: the inn's fee and its HP animation, the status
// ailments that the castle and the church count and cure, the church's cure prices and the
// computer's choices in both, the fees of the castle and the warp, and the warp's continent list and
// destination squares.
#pragma once

#include <array>
#include <vector>

namespace Shop {

// ---- The inn ----

// A night's rest.
constexpr int kInnFee = 200;
constexpr int kInnRestSteps = 60;

// The HP shown after each of the 60 steps of the rest: hp rises by (maxHp - hp) / 60 a step in
// single precision, each step truncated toward zero. The last step is maxHp itself, whatever the
// rounding left.
std::array<int, kInnRestSteps> InnRestSteps(int hp, int maxHp);
// A computer rests only when it wishes to and can pay.
bool InnCpuStays(int money, int healWish);

// ---- Ailments ----

using StatusSlots = std::array<int, 32>;

// The ailments the castle cures and the church lists: fear (2), sore feet (3), sealed (7) and poison
// (8) count whenever set; a curse (5) and a possession (6) count unless they hold 2, which no cure
// lifts.
int AilmentCount(const StatusSlots& status);
// The castle's cure and the church's "All": clears 2, 3, 7 and 8, and 5 and 6 when they hold 1.
void CureAll(StatusSlots& status);

// ---- The castle ----

// The prize of the sports-day events, and the fee for giving a renamed player its own name back.
int CastlePrize(int week);
int CastleNameFee(int week);
// Whether a visitor earns the prize: event 7 always; event 6 when the visitor carries at least num
// of the goods among the first count entries of its item list (magic list when the goods are
// magic); any other event never.
bool CastlePrizeDue(int weekEvent, const std::array<unsigned int, 16>& held, unsigned int count, unsigned int goodsId,
                    int num);

// The computer's castle panel: leave while status slot 28 is set; the cure when it has an ailment;
// the warp (2) when it wishes to travel and has a target, clearing the wish; else leave.
struct CpuPanel {
    int choice = 0;
    bool clearsTripWish = false;
};
CpuPanel CastleCpuCommand(const StatusSlots& status, int tripFunds, int tripContinent, int leaveIndex);

// ---- The church ----

constexpr int kCureRows = 7;
constexpr int kCureAll = 6;
struct CureRow {
    int nameText;
    int statusIndex; // -1 for all
    int mark;
    int price;
};
extern const std::array<CureRow, kCureRows> CureTable;

// Whether a cure row (0-5) names an ailment the player has; a curse or possession of 2 does not
// count. Row 6 counts when any of the others does.
bool CureRowCounts(const StatusSlots& status, int row);
// A row's price, halved (rounded down) for a holder of treasure 18.
int CurePrice(int row, int treasure18);
// The row a computer cures: "All" when the rows it has cost at least 2500 (1250 with treasure 18)
// and its money reaches that much; else the first row it has and can pay; else -1.
int CpuCureChoice(const StatusSlots& status, int money, int treasure18);
// Clears a row's ailment: "All" as CureAll, any other row whatever its value.
void CureRowClear(StatusSlots& status, int row);

// The computer's church panel: leave while status slot 28 is set; repent (0) when the church stands
// on the continent of the story's last area and that is not its revival continent; the cure (1)
// when it has a cure choice; the warp (2) when it wishes to travel to another continent, clearing
// the wish; else leave.
CpuPanel ChurchCpuPanelPlan(const StatusSlots& status, int churchContinent, int story, int revivalContinent,
                            int cureChoice, int tripFunds, int tripContinent, int continent, int leaveIndex);

// The cursed pieces that the church offers to destroy: weapons 37, 38, 46, 49, 55 and 57, armour
// 28-30 and shield 26 (category as in the goods tables).
bool IsCursedPiece(int category, unsigned int id);

// ---- The warp ----

constexpr int kContinents = 9;
// The church squares: church n's square and continent; row 8 is the castle square.
struct ChurchSquare {
    int x, y, continent;
};
extern const std::array<ChurchSquare, kContinents> ChurchTable;
// The square a warp to continent lands on: the first church of that continent (the castle square
// for continent 0).
ChurchSquare WarpDestination(int continent);
// The fee of a warp: the week x 200, halved (rounded down) for a holder of treasure 19.
int WarpFee(int week, int treasure19);
// The continents a warp lists: the open ones (0 .. count - 1) but the one the player is on.
std::vector<int> WarpContinents(int continentCount, int current);
// The row of continent in that list; row 0 when it is not listed (none, the current one, closed).
int WarpRowOf(const std::vector<int>& continents, int continent);
// The warp map files' number: 1 with five or more continents open, else 0.
int WarpMapNumber(int continentCount);
// The leave panel's index: 3 with the warp panel (two continents or more), else 2.
int TempleLeaveIndex(int continentCount);

} // namespace Shop
