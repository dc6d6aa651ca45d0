/*
 * Answers what a computer player's walk asks about squares: which to strike out, which spinners
 * suit a goal, and how to approach a target this roll cannot reach. The waypoint search joins two
 * functions: CpuWaypointDistances lists step counts by preference, and CpuFindWaypoint takes one
 * of them and looks for a destination of this roll at that distance from the target.
 * CpuFindWaypoint works through the shared destination list in Game, so its calls must not be
 * interleaved with other users of that list.
 */
#include "gamework/rules/CpuSquareRules.h"

#include "event/base/WeekEventState.h"
#include "game/rules/DestinationSearch.h"
#include "gamework/rules/ItemEffectTable.h"

#include <algorithm>
#include <array>

namespace GameWork {

namespace CpuSquareRulesLocal {

constexpr int kDevilType = 8;

bool Slot(const Param& fighter, int slot) {
    return fighter.status[static_cast<std::size_t>(slot)] != 0;
}

constexpr std::array<int, 6> kStorySpinners{26, 43, 7, 6, 5, 4};
constexpr std::array<int, 4> kLongSpinners{7, 6, 5, 4};
constexpr std::array<int, 2> kShortSpinners{5, 4};

// Goal kinds of the goal list.
enum GoalKind : int {
    kHeal = 1,
    kCure = 2,
    kLevelUp = 3,
    kBuyArms = 7,
    kBuyBattleMagic = 8,
    kFinalBoss = 10,
    kTakeVillage = 11,
    kStory = 12,
    kSellGoods = 15,
    kDeposit = 18,
    kLeaveArea = 21,
    kDeliver = 22,
};

} // namespace CpuSquareRulesLocal

bool CpuRejectsSquare(int kind, const Param& fighter, int player, const TURN& turn, int villageOwner,
                      const std::function<bool()>& someoneToFight) {
    const bool wanted = CpuSquareRulesLocal::Slot(fighter, kCpuStatusWanted);
    // A frightened piece may not stop where a fighter stands (the stop rules refuse it), so such a
    // square is no destination for it.
    const auto terrified = [&] { return CpuSquareRulesLocal::Slot(fighter, kCpuStatusFear) && someoneToFight && someoneToFight(); };
    // The tests form a ladder of rising bounds, each range starting where the previous one ended.
    // Kinds 50 and 59 must be tested before the bound of 60, which lets the rest of 45 to 58 pass.
    if (kind < 40) return terrified();
    if (kind <= 44) return turn.box != 0 && fighter.type != CpuSquareRulesLocal::kDevilType;
    if (kind == 50) return wanted;
    if (kind == 59) return terrified();
    if (kind < 60) return false;
    if (kind < 90)
        return turn.day == 6 || turn.w_event == Event::kWeekShopHoliday || turn.shop != 0 || wanted;
    if (kind < 110) return wanted;
    // Banks also close while the shops are shut by an event or a spell.
    if (kind < 120) return turn.day > 4 || turn.shop != 0 || wanted;
    if (kind < 180) {
        if (terrified()) return true;
        // Kinds 174-179 name no village: nobody owns them.
        if (kind >= 174) return false;
        // An owner of 5 or more means unowned. A wanted fighter is refused even its own village,
        // and a strike shuts owned villages to everybody. The keep-villages status bars just the
        // fighter's own: player 2 is refused a village of owner 2 by it, but not one of owner 1.
        const bool owned = villageOwner < 5;
        return (wanted && owned) || (CpuSquareRulesLocal::Slot(fighter, kCpuStatusKeepVillages) && villageOwner == player) ||
               (turn.w_event == Event::kWeekStrike && owned);
    }
    return false;
}

// The spans view constexpr arrays with static storage, so they stay valid after the return. As the
// last usable id wins, a story goal with 26 and 5 usable takes 5.
std::span<const int> CpuSpinnerOrder(int goalKind, bool tripElsewhere) {
    switch (goalKind) {
    case CpuSquareRulesLocal::kStory:
        return CpuSquareRulesLocal::kStorySpinners;
    case CpuSquareRulesLocal::kBuyArms:
    case CpuSquareRulesLocal::kBuyBattleMagic:
    case CpuSquareRulesLocal::kFinalBoss:
    case CpuSquareRulesLocal::kTakeVillage:
    case CpuSquareRulesLocal::kSellGoods:
    case CpuSquareRulesLocal::kDeposit:
    case CpuSquareRulesLocal::kLeaveArea:
    case CpuSquareRulesLocal::kDeliver:
        return CpuSquareRulesLocal::kLongSpinners;
    case CpuSquareRulesLocal::kHeal:
    case CpuSquareRulesLocal::kCure:
        return CpuSquareRulesLocal::kShortSpinners;
    case CpuSquareRulesLocal::kLevelUp:
        if (tripElsewhere) return CpuSquareRulesLocal::kShortSpinners;
        return {};
    default:
        return {};
    }
}

// A pair can have several rows. In table A these stand together by rising level, so (0, 12) gives
// index 2, the row of level 4.
int CpuFirstLevelRow(std::span<const CpuEncounterRow> table, int place, int kind) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].place == place && table[i].kind == kind) return static_cast<int>(i);
    return -1;
}

int CpuWaypointLimit(int map) {
    // Tested first because map 19 would also pass the > 3 test and get 40.
    if (map == 19) return 20;
    return map > 3 ? 40 : 30;
}

std::vector<int> CpuWaypointDistances(std::span<const int> usableItems, bool footsore, int map) {
    std::vector<int> order;
    int last = -1;
    for (const int item : usableItems) {
        if (item == last) continue;
        last = item;
        // Must come before the table read, as a negative id would turn into a huge index.
        if (item < 0 || item >= kItemCount) continue;
        const ItemEffectRow effect = ItemEffectTable[static_cast<std::size_t>(item)];
        if (effect.kind != kItemEffectCrystal) continue;
        if (effect.param == kCrystalAnyNumber) {
            for (int n = 1; n <= 6; ++n)
                order.push_back(n);
        } else {
            order.push_back(effect.param);
        }
    }
    // Distances a crystal already gave are listed again: a crystal of 3 for a piece that is not
    // footsore on map 0 yields 3, then 6, 5, 4, 3, 2, 1, then 7 to 30.
    for (int n = 1; n <= 6; ++n)
        order.push_back(footsore ? n : 7 - n);
    for (int n = 7; n <= CpuWaypointLimit(map); ++n)
        order.push_back(n);
    return order;
}

int CpuFindWaypoint(const Game::BoardCells& board, int targetColumn, int targetRow, int steps,
                    std::span<const std::int32_t> reachable, const std::function<bool(int cell)>& acceptable) {
    // The search refills Game::DestList, so reachable must be a copy taken beforehand, not a view
    // of that list. The loop below still reads the list, so acceptable must not start another
    // search.
    if (Game::SearchDestinations(board, targetColumn, targetRow, -1, steps, Game::kDestBackward) <= 0) return -1;
    for (int i = 0; i < Game::DestCount; ++i) {
        const std::int32_t cell = Game::DestList[static_cast<std::size_t>(i)];
        if (std::find(reachable.begin(), reachable.end(), cell) == reachable.end()) continue;
        // With no acceptable function given, the first square common to both lists is taken.
        if (!acceptable || acceptable(cell)) return cell;
    }
    return -1;
}

} // namespace GameWork
