// The computer player's waypoint toward a far goal: when no destination of this roll serves a goal,
// a fixed far target of the first goal that has one (the inn, bank, church or shop of a continent,
// the castle, a village, the final boss, a story place, an area exit) is searched backwards for a
// destination of this roll from which the target lies a crystal's, a die's or a longer distance
// away. The searches run within the call; nothing waits.
#include "event/base/WeekEventState.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/CpuFarTargets.h"
#include "gamework/rules/CpuSquareRules.h"
#include "gamework/rules/CpuSquareTables.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace GameWork {

namespace CpuWaypointLocal {

constexpr int kWorldMap = 0;
constexpr int kOwnerFree = 4;
constexpr int kOwnerMonsters = 5;
constexpr int kFinalBossFighter = 58;
constexpr int kStatusNoItems = 10;
constexpr int kStatusNoRoll = 25;
constexpr int kStatusCursed = 5;
constexpr int kStatusPossessed = 6;
constexpr int kStatusSealed = 7;
constexpr int kStatusPoisoned = 8;
constexpr int kItemCarePackage = 48;
constexpr int kItemShadyParcel = 64;

// The outcome of one attempt toward a target.
enum class Attempt { kFound, kEnds, kGoesOn };

bool Holds(const PlayerParam& player, int item) {
    return CpuBoard::Holds(player, item);
}

Game::BoardCells Cells(const QXFramework::Behaviour::Ptr& behaviour) {
    return CpuBoard::Cells(behaviour);
}

// A square the waypoint may be: not an exit, a damage square only with the ward, nobody there the
// fighter cannot beat, a village only of its own.
bool AcceptableWaypoint(Cpu& cpu, const Game::BoardCells& cells, std::int32_t cell, int area) {
    // Cells are numbered row by row: with 40 columns, cell 85 is column 5, row 2. The cursor stays
    // on the tested cell, whatever the verdict.
    Game::BoardCursor = {cell % cells.columns, cell / cells.columns};
    const int kind = cells.cells[cell];
    if (kind >= 180) return false;
    const int self = Cpu::CurrentFighter();
    if ((kind == 20 || kind == 34) && Game::GetTreasureCount(self, kCpuDamageWard) == 0) return false;
    if (cpu.CpStopSafe(Game::BoardCursor.column, Game::BoardCursor.row, area, kind) != 0) return false;
    if (kind >= 120 && kind <= 179) {
        // Kinds 120 to 179 stand for villages 0 to 59, so kind 125 is village 5; a number past the
        // village count is refused before the array is read.
        const int village = kind - 120;
        return village < WorldRecord::kVillageCount && static_cast<int>(World().villages[village].owner) == self;
    }
    return true;
}

} // namespace CpuWaypointLocal

// Returns 0 at the first saved destination that passes the waypoint test, -1 if none does or there
// are no valid cells.
int Cpu::CpSafeSquare(int area, const BehaviourPtr& behaviour) {
    const Game::BoardCells cells = CpuWaypointLocal::Cells(behaviour);
    if (!cells.Valid()) return -1;
    for (int i = 0; i < savedReachCount; ++i)
        if (CpuWaypointLocal::AcceptableWaypoint(*this, cells, savedReach[static_cast<std::size_t>(i)], area)) return 0;
    return -1;
}

// Makes one backward search at one distance. The outcome is in waypointCheckResult, 0 for found;
// the return value is false on every path because nothing has to wait.
bool Cpu::CpWuChk(int steps, int area, const BehaviourPtr& behaviour) {
    waypointCheckResult = -1;
    const Game::BoardCells cells = CpuWaypointLocal::Cells(behaviour);
    if (!cells.Valid() || param == nullptr) return false;
    // The search runs backwards from the piece's square, where CpWuplace has put the target.
    const std::span<const std::int32_t> reachable(savedReach.data(), static_cast<std::size_t>(savedReachCount));
    const int found = CpuFindWaypoint(cells, static_cast<int>(param->cx), static_cast<int>(param->cy), steps,
                                      reachable, [this, &cells, area](int cell) {
                                          return CpuWaypointLocal::AcceptableWaypoint(*this, cells, cell, area);
                                      });
    if (found >= 0) {
        // Set again from the found cell, since testing candidates moves the cursor.
        Game::BoardCursor = {found % cells.columns, found / cells.columns};
        waypointCheckResult = 0;
    }
    return false;
}

// Looks for a waypoint toward (x, y) by placing the fighter's piece on the target for a while, so
// that CpWuChk searches from there. The result is in waypointPlaceResult.
bool Cpu::CpWuplace(int x, int y, int area, const BehaviourPtr& behaviour) {
    waypointPlaceResult = -1;
    SetOwnFighter();
    // A target on a map that is not shown fails here at once; the world map targets therefore fail
    // while another map is on display.
    if (behaviour == nullptr || param == nullptr || CpuBoard::ShownMap() != area) return false;

    std::vector<int> usable;
    // Items count only when neither status 10 nor status 25 is set; id 0 is an empty slot. With no
    // usable item the list stays empty and the distances are worked out without one.
    if (playerParam != nullptr && playerParam->n_item != 0 && param->status[CpuWaypointLocal::kStatusNoItems] == 0 &&
        param->status[CpuWaypointLocal::kStatusNoRoll] == 0) {
        for (const unsigned id : playerParam->item)
            if (id != 0 && CpuBoard::Usable(static_cast<int>(id))) usable.push_back(static_cast<int>(id));
    }
    const bool footsore = param->status[kCpuStatusFootsore] != 0;

    // From here to RestoreRocks the code must run through: an early return would leave the rocks
    // applied and the piece standing on the target.
    CpuBoard::ApplyRocks(behaviour);
    const unsigned savedX = param->cx, savedY = param->cy;
    param->cx = static_cast<unsigned>(x);
    param->cy = static_cast<unsigned>(y);
    // Distances are tried in the order the rule gives them, and the first that yields a waypoint
    // wins, with the cursor left on it.
    for (const int steps : CpuWaypointDistances(usable, footsore, area)) {
        CpWuChk(steps, area, behaviour);
        if (waypointCheckResult == 0) {
            waypointPlaceResult = 0;
            break;
        }
    }
    param->cx = savedX;
    param->cy = savedY;
    CpuBoard::RestoreRocks(behaviour);
    return false;
}

// Goes through the goals in order and aims at a far target for each. Success sets waypointResult
// to 0 with BoardCursor on the square to stop on; otherwise it stays -1 and CoCpThinking2 falls
// back to any square.
bool Cpu::CpChkWu(const BehaviourPtr& behaviour) {
    waypointResult = -1;
    SetOwnFighter();
    // Destinations beyond the capacity are dropped and cannot become the waypoint.
    savedReachCount = std::clamp(static_cast<int>(Game::DestCount), 0, kReachCapacity);
    std::copy_n(Game::DestList.begin(), savedReachCount, savedReach.begin());
    const int area = CpuBoard::ShownMap();
    // The target searches accept a square by this same test, so when no destination passes it they
    // could find nothing and are skipped.
    if (param == nullptr || playerParam == nullptr || CpSafeSquare(area, behaviour) == -1) return false;

    const PlayerParam& player = *playerParam;
    const Param& fighter = *param;
    const TURN& turn = World().turn;
    const CpuWork& work = Work();
    const bool continent = area < 4;
    const int ct = player.ct;
    // A continent outside the row gives (-1, -1), which attempt takes as no target.
    const auto continentTarget = [](const CpuFarRow& row, int n) {
        return n >= 0 && n < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(n)] : CpuSquare{-1, -1};
    };
    // One attempt toward (x, y) on map: found, or what a failure does.
    const auto attempt = [&](int x, int y, int map, CpuWaypointLocal::Attempt onFailure) {
        // No search is made for a missing target, but it still counts as a failure: with kEnds it
        // ends the whole waypoint search.
        if (x < 0 || y < 0) return onFailure;
        CpWuplace(x, y, map, behaviour);
        return waypointPlaceResult == 0 ? CpuWaypointLocal::Attempt::kFound : onFailure;
    };
    const auto toSquare = [&](const CpuSquare& at, CpuWaypointLocal::Attempt onFailure) {
        return attempt(at.x, at.y, CpuWaypointLocal::kWorldMap, onFailure);
    };
    const auto toVillage = [&](int v, CpuWaypointLocal::Attempt onFailure) {
        // An invalid village number goes on to the next attempt, even where the caller asked for
        // kEnds.
        if (v < 0 || v >= WorldRecord::kVillageCount) return CpuWaypointLocal::Attempt::kGoesOn;
        const VILLAGE& village = World().villages[v];
        return attempt(static_cast<int>(village.cx), static_cast<int>(village.cy), CpuWaypointLocal::kWorldMap, onFailure);
    };
    // True when the money covers at least one of the ailments, each with its own sum. With 900 and
    // only status 8 it is false, as that needs 1000; with status 7 as well it is true, as that
    // needs 800. Statuses 5 and 6 count only at exactly 1.
    const auto curePaid = [&] {
        const auto& s = fighter.status;
        const int money = fighter.money;
        return (s[2] != 0 && money >= 100) || (s[3] != 0 && money >= 400) || (s[CpuWaypointLocal::kStatusSealed] != 0 && money >= 800) ||
               (s[CpuWaypointLocal::kStatusPoisoned] != 0 && money >= 1000) || (s[CpuWaypointLocal::kStatusPossessed] == 1 && money >= 1200) ||
               (s[CpuWaypointLocal::kStatusCursed] == 1 && money >= 1500);
    };

    // Every attempt of one goal, in order, until one finds or ends the search.
    const auto goalAttempts = [&](const CpuGoal& goal) -> CpuWaypointLocal::Attempt {
        // Runs the steps one at a time and stops at the first that finds or ends, so later steps
        // cost no search.
        const auto chain = [](std::initializer_list<std::function<CpuWaypointLocal::Attempt()>> steps) {
            for (const auto& step : steps) {
                const CpuWaypointLocal::Attempt a = step();
                if (a != CpuWaypointLocal::Attempt::kGoesOn) return a;
            }
            return CpuWaypointLocal::Attempt::kGoesOn;
        };
        switch (goal.kind) {
        case kGoalDeliver:
            return chain({
                [&] { return CpuWaypointLocal::Holds(player, CpuWaypointLocal::kItemCarePackage) ? toVillage(turn.nimotu, CpuWaypointLocal::Attempt::kGoesOn) : CpuWaypointLocal::Attempt::kGoesOn; },
                [&] { return CpuWaypointLocal::Holds(player, CpuWaypointLocal::kItemShadyParcel) ? toVillage(turn.gokuhi, CpuWaypointLocal::Attempt::kGoesOn) : CpuWaypointLocal::Attempt::kGoesOn; },
            });
        case kGoalDeposit:
            return continent ? toSquare(continentTarget(CpuFarBanks, ct), CpuWaypointLocal::Attempt::kEnds) : CpuWaypointLocal::Attempt::kGoesOn;
        case kGoalHeal:
            return continent ? toSquare(continentTarget(CpuFarInns, ct), CpuWaypointLocal::Attempt::kEnds) : CpuWaypointLocal::Attempt::kGoesOn;
        case kGoalCure:
            if (!continent) return CpuWaypointLocal::Attempt::kGoesOn;
            // Continent 0 has only the castle, continent 1 the castle and then the church, higher
            // ones only the church. A failed castle goes on; a failed church ends the search.
            return chain({
                [&] { return ct < 2 ? toSquare(CpuFarCastle, CpuWaypointLocal::Attempt::kGoesOn) : CpuWaypointLocal::Attempt::kGoesOn; },
                [&] {
                    return curePaid() && ct > 0 ? toSquare(continentTarget(CpuFarChurches, ct), CpuWaypointLocal::Attempt::kEnds)
                                                : CpuWaypointLocal::Attempt::kGoesOn;
                },
            });
        case kGoalLevelUp:
            // Aims at the church of the trip's continent, not the current one; continent 0 is left
            // out.
            return continent && work.tripContinent > 0
                       ? toSquare(continentTarget(CpuFarChurches, work.tripContinent), CpuWaypointLocal::Attempt::kEnds)
                       : CpuWaypointLocal::Attempt::kGoesOn;
        case kGoalMoney: {
            if (!continent) return CpuWaypointLocal::Attempt::kGoesOn;
            const int savings = player.savings;
            // In debt, the bank is worth a trip only if the savings more than cover it: -300 with
            // 500 saved goes, -300 with 200 does not.
            if (fighter.money < 0 && fighter.money + savings > 0)
                return toSquare(continentTarget(CpuFarBanks, ct), CpuWaypointLocal::Attempt::kEnds);
            const int self = CurrentFighter();
            // The checks on ct and self stand before the lookup and keep it inside the arrays. In
            // week 5 the fighter's total must exceed 4000.
            const bool deposit = ct >= 0 && ct < WorldRecord::kBankCount && self < 4 &&
                                 World().banks[ct].total[static_cast<std::size_t>(self)] > turn.week * 800;
            if (fighter.status[kCpuStatusKeepVillages] == 0 && turn.w_event != Event::kWeekStrike && deposit)
                return toSquare(continentTarget(CpuFarBanks, ct), CpuWaypointLocal::Attempt::kEnds);
            return CpuWaypointLocal::Attempt::kGoesOn;
        }
        case kGoalBuyArms:
            // The goal's own parameter picks the continent here, not ct, and a failure leaves the
            // later goals their chance.
            return continent ? toSquare(continentTarget(CpuFarArmsShops, goal.param), CpuWaypointLocal::Attempt::kGoesOn)
                             : CpuWaypointLocal::Attempt::kGoesOn;
        case kGoalBuyBattleMagic:
            return continent ? toSquare(continentTarget(CpuFarMagicShops, goal.param), CpuWaypointLocal::Attempt::kGoesOn)
                             : CpuWaypointLocal::Attempt::kGoesOn;
        case kGoalSellTreasure:
        case kGoalSellGoods:
            return continent ? toSquare(continentTarget(CpuFarItemShops, ct), CpuWaypointLocal::Attempt::kEnds) : CpuWaypointLocal::Attempt::kGoesOn;
        case kGoalFinalBoss: {
            if (goal.param == -1) return CpuWaypointLocal::Attempt::kGoesOn;
            const Param& boss = FighterParam(CpuWaypointLocal::kFinalBossFighter);
            // Uses the map the boss stands on, so the attempt can succeed only while that map is
            // shown.
            return attempt(static_cast<int>(boss.cx), static_cast<int>(boss.cy), boss.map, CpuWaypointLocal::Attempt::kGoesOn);
        }
        case kGoalTakeVillage: {
            if (!continent) return CpuWaypointLocal::Attempt::kGoesOn;
            // Goes from the highest village number down, and the first that passes the checks
            // decides: if no waypoint leads to it, the search ends without trying the others.
            for (int v = WorldRecord::kVillageCount - 1; v >= 0; --v) {
                const VILLAGE& village = World().villages[v];
                const int owner = static_cast<int>(village.owner);
                if (work.villageMarks[static_cast<std::size_t>(v)] == 0) continue;
                // Free villages qualify, those held by monsters only when the goal's parameter is
                // 0.
                if (owner != CpuWaypointLocal::kOwnerFree && !(goal.param == 0 && owner == CpuWaypointLocal::kOwnerMonsters)) continue;
                if (CpSquareSafe(static_cast<int>(village.cx), static_cast<int>(village.cy)) != 0) continue;
                return toVillage(v, CpuWaypointLocal::Attempt::kEnds);
            }
            return CpuWaypointLocal::Attempt::kGoesOn;
        }
        case kGoalStory: {
            // Drops the event's last digit and appends the story number: event 23 with story 5
            // gives 205.
            const int key = (turn.event / 10) * 100 + turn.story;
            for (CpuStoryRow& row : storyTable) {
                if (row.stage == -1) break;
                // Marker values in x give way to real coordinates before the row is tested. The
                // row is a reference, so they are written into storyTable itself.
                if (row.x == kStoryAtFinalBoss) {
                    const Param& boss = FighterParam(CpuWaypointLocal::kFinalBossFighter);
                    row.x = static_cast<int>(boss.cx);
                    row.y = static_cast<int>(boss.cy);
                } else if (row.x == kStoryAtHell) {
                    row.x = turn.hell_cx;
                    row.y = turn.hell_cy;
                }
                // The fighter must be above the row's level: a row of level 10 needs level 11.
                if (row.stage != key || row.map != area || row.level >= static_cast<int>(fighter.lv)) continue;
                // A failure moves on to the next row, so rows with the same key serve as
                // alternatives.
                if (attempt(row.x, row.y, area, CpuWaypointLocal::Attempt::kGoesOn) == CpuWaypointLocal::Attempt::kFound) return CpuWaypointLocal::Attempt::kFound;
            }
            return CpuWaypointLocal::Attempt::kGoesOn;
        }
        case kGoalLeaveArea:
            // The first row for the area settles it; a second exit of the same area would not be
            // tried.
            for (const CpuAreaExitRow& exit : CpuAreaExitTable)
                if (exit.area == area) return attempt(exit.x, exit.y, area, CpuWaypointLocal::Attempt::kEnds);
            return CpuWaypointLocal::Attempt::kGoesOn;
        default:
            return CpuWaypointLocal::Attempt::kGoesOn;
        }
    };

    for (const CpuGoal& goal : work.goals) {
        CpuWaypointLocal::Attempt outcome = goalAttempts(goal);
        // The trip's own goal gets one more attempt when its targets gave nothing and the funds
        // flag is 1: the castle from continent 0, otherwise the church of the current continent.
        // Both use kEnds, so no later goal is tried after it.
        if (outcome == CpuWaypointLocal::Attempt::kGoesOn && work.tripContinent >= 0 && goal.kind == work.tripGoalKind &&
            work.tripFunds == 1)
            outcome = ct == 0 ? toSquare(CpuFarCastle, CpuWaypointLocal::Attempt::kEnds)
                              : toSquare(continentTarget(CpuFarChurches, ct), CpuWaypointLocal::Attempt::kEnds);
        if (outcome == CpuWaypointLocal::Attempt::kFound) {
            waypointResult = 0;
            return false;
        }
        // Ending here leaves waypointResult at -1 although goals may remain in the list.
        if (outcome == CpuWaypointLocal::Attempt::kEnds) return false;
    }
    return false;
}

} // namespace GameWork
