// The computer player's square rules with answers worked out by hand: the reject pass, the
// spinner choice per goal, the encounter level tables and the waypoint search's distances, limits
// and backward search on small grids.
#include "gamework/rules/CpuSquareRules.h"

#include "game/rules/DestinationSearch.h"
#include "game/rules/FixtureGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace CpuSquareRulesTestLocal {

using GameWork::CpuRejectsSquare;
using RulesTest::FixtureGrid;

struct RejectCase {
    int kind;
    const char* state; // letters: F fear, W wanted, K keep villages (slot 31), D devil
    int day, wEvent, shop, box;
    int owner;         // the village's owner
    bool someoneThere; // someone to fight on the square
    bool rejected;
};

TEST(CpuSquareRulesTest, RejectTable) {
    const RejectCase cases[] = {
        // Encounter squares: only where a fighter stands, for a frightened fighter.
        {10, "", 0, 0, 0, 0, 4, true, false},
        {39, "F", 0, 0, 0, 0, 4, false, false},
        {39, "F", 0, 0, 0, 0, 4, true, true},
        {59, "F", 0, 0, 0, 0, 4, true, true},
        {59, "W", 6, 1, 1, 1, 4, true, false},
        // Boxes while the box ban is on, except for the devil.
        {40, "", 0, 0, 0, 1, 4, false, true},
        {44, "D", 0, 0, 0, 1, 4, false, false},
        {44, "", 0, 0, 0, 0, 4, false, false},
        {45, "FW", 6, 1, 1, 1, 4, true, false},
        {51, "FW", 6, 1, 1, 1, 4, true, false},
        // The castle to the wanted.
        {50, "W", 0, 0, 0, 0, 4, false, true},
        {50, "F", 6, 0, 0, 0, 4, false, false},
        // Shops: Sunday, the shop-closing events, the shop ban, the wanted.
        {60, "", 5, 0, 0, 0, 4, false, false},
        {60, "", 6, 0, 0, 0, 4, false, true},
        {75, "", 0, 1, 0, 0, 4, false, true},
        {75, "", 0, 2, 0, 0, 4, false, false},
        {89, "", 0, 0, 1, 0, 4, false, true},
        {89, "W", 0, 0, 0, 0, 4, false, true},
        // Inns and churches only to the wanted, even on Sunday.
        {90, "", 6, 1, 1, 0, 4, false, false},
        {109, "W", 0, 0, 0, 0, 4, false, true},
        // Banks: closed on days 5 and 6, and while the shops are shut.
        {110, "", 4, 0, 0, 0, 4, false, false},
        {110, "", 0, 0, 1, 0, 4, false, true},
        {110, "", 0, 1, 0, 0, 4, false, false},
        {110, "", 5, 0, 0, 0, 4, false, true},
        {119, "", 6, 0, 0, 0, 4, false, true},
        {118, "W", 0, 0, 0, 0, 4, false, true},
        // Villages.
        {120, "", 0, 0, 0, 0, 1, false, false},
        {120, "F", 0, 0, 0, 0, 5, false, false},
        {120, "F", 0, 0, 0, 0, 5, true, true},
        {121, "W", 0, 0, 0, 0, 4, false, true},
        {121, "W", 0, 0, 0, 0, 5, false, false},
        {121, "W", 0, 0, 0, 0, 6, false, false},
        {130, "K", 0, 0, 0, 0, 1, false, true}, // the player's own (player 1)
        {130, "K", 0, 0, 0, 0, 2, false, false},
        {173, "", 0, 2, 0, 0, 3, false, true},
        {173, "", 0, 2, 0, 0, 5, false, false},
        // Kinds 174-179 name no village.
        {174, "W", 0, 2, 0, 0, 0, false, false},
        {179, "F", 0, 0, 0, 0, 0, true, true},
        // Exits and special squares never.
        {180, "FWK", 6, 2, 1, 1, 1, false, false},
        {255, "FWK", 6, 2, 1, 1, 1, false, false},
    };
    for (const RejectCase& c : cases) {
        GameWork::Param fighter;
        const std::string state = c.state;
        fighter.status[2] = state.find('F') != std::string::npos;
        fighter.status[14] = state.find('W') != std::string::npos;
        fighter.status[31] = state.find('K') != std::string::npos;
        fighter.type = state.find('D') != std::string::npos ? 8 : 0;
        GameWork::TURN turn;
        turn.day = c.day;
        turn.w_event = c.wEvent;
        turn.shop = c.shop;
        turn.box = c.box;
        int asked = 0;
        const bool rejected = CpuRejectsSquare(c.kind, fighter, 1, turn, c.owner, [&] {
            ++asked;
            return c.someoneThere;
        });
        EXPECT_EQ(rejected, c.rejected) << "kind " << c.kind << " state '" << c.state << "' day " << c.day;
        // Who stands there is asked only of a frightened fighter.
        if (!fighter.status[2]) {
            EXPECT_EQ(asked, 0) << "kind " << c.kind;
        }
    }
}

TEST(CpuSquareRulesTest, SpinnersPerGoal) {
    using V = std::vector<int>;
    const auto order = [](int kind, bool trip) {
        const auto s = GameWork::CpuSpinnerOrder(kind, trip);
        return V(s.begin(), s.end());
    };
    EXPECT_EQ(order(12, false), (V{26, 43, 7, 6, 5, 4}));
    for (int kind : {7, 8, 10, 11, 15, 18, 21, 22})
        EXPECT_EQ(order(kind, false), (V{7, 6, 5, 4})) << kind;
    EXPECT_EQ(order(1, false), (V{5, 4}));
    EXPECT_EQ(order(2, false), (V{5, 4}));
    EXPECT_EQ(order(3, true), (V{5, 4}));
    EXPECT_EQ(order(3, false), V{});
    for (int kind : {0, 4, 5, 6, 9, 14, 16, 17, 19, 20, 23})
        EXPECT_EQ(order(kind, true), V{}) << kind;
}

TEST(CpuSquareRulesTest, EncounterLevelTables) {
    using GameWork::CpuEncounterTableA;
    using GameWork::CpuEncounterTableB;
    // The first row of a pair, not a later one of the same pair.
    EXPECT_EQ(GameWork::CpuFirstLevelRow(CpuEncounterTableA, 0, 12), 2);
    EXPECT_EQ(CpuEncounterTableA[2].level, 4);
    EXPECT_EQ(GameWork::CpuFirstLevelRow(CpuEncounterTableA, 8, 15), 52);
    EXPECT_EQ(GameWork::CpuFirstLevelRow(CpuEncounterTableA, 0, 13), -1);
    EXPECT_EQ(GameWork::CpuFirstLevelRow(CpuEncounterTableB, 4, 20), 2);
    EXPECT_EQ(CpuEncounterTableB[2].level, 99);
    EXPECT_EQ(GameWork::CpuFirstLevelRow(CpuEncounterTableB, 33, 32), 36);
    EXPECT_EQ(GameWork::CpuFirstLevelRow(CpuEncounterTableB, 4, 10), -1);
}

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n)
        out.push_back(n);
    return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(CpuSquareRulesTest, WaypointDistancesLimitsAndOrder) {
    using GameWork::CpuWaypointDistances;
    const std::vector<int> down{6, 5, 4, 3, 2, 1}, up{1, 2, 3, 4, 5, 6};
    // The die faces from 6 down, or from 1 up for a footsore piece; then 7 up to the limit.
    EXPECT_EQ(CpuWaypointDistances({}, false, 0), Join({down, Range(7, 30)}));
    EXPECT_EQ(CpuWaypointDistances({}, true, 3), Join({up, Range(7, 30)}));
    EXPECT_EQ(CpuWaypointDistances({}, false, 4), Join({down, Range(7, 40)}));
    EXPECT_EQ(CpuWaypointDistances({}, false, 33), Join({down, Range(7, 40)}));
    EXPECT_EQ(CpuWaypointDistances({}, false, 19), Join({down, Range(7, 20)}));
    // Crystals first, in pocket order: a repeated id is tried once, the Multi Crystal (25) gives
    // 1-6, the Null Crystal (24) 0, other items nothing; an id met again after another is tried
    // again.
    const std::vector<int> pocket{1, 9, 9, 25, 4, 13, 24, 9};
    EXPECT_EQ(CpuWaypointDistances(pocket, false, 0), Join({{2}, up, {6, 0, 2}, down, Range(7, 30)}));
}

// T is the target; the roll reached A, E and C.
FixtureGrid WaypointBoard() {
    return FixtureGrid({
        "..........",
        ".A-B-T....",
        ".|.|.|....",
        ".D-E-F--C.",
        "..........",
    });
}

int Cell(FixtureGrid& grid, char square) {
    const auto [c, r] = grid.At(square);
    return grid.Cells().Index(c, r);
}

TEST(CpuSquareRulesTest, WaypointIsTheFirstAcceptableReachableSquareOfTheBackwardSearch) {
    FixtureGrid grid = WaypointBoard();
    const std::pair<int, int> target = grid.At('T');
    const std::vector<std::int32_t> reachable{Cell(grid, 'A'), Cell(grid, 'E'), Cell(grid, 'C')};
    const auto find = [&](int steps, const std::function<bool(int)>& ok) {
        return GameWork::CpuFindWaypoint(grid.Cells(), target.first, target.second, steps, reachable, ok);
    };
    // Two steps back from T: through F (tried first, being below T) E and C, then through B A; E
    // is listed once. All three are reachable: the first acceptable one wins.
    EXPECT_EQ(find(2, {}), Cell(grid, 'E'));
    EXPECT_EQ(grid.NameOf(find(2, [&](int cell) { return cell != Cell(grid, 'E'); })), 'C');
    EXPECT_EQ(grid.NameOf(find(2, [&](int cell) { return cell == Cell(grid, 'A'); })), 'A');
    EXPECT_EQ(find(2, [](int) { return false; }), -1);
    // One step back: B and F, neither reachable.
    EXPECT_EQ(find(1, {}), -1);
    // A distance the search refuses finds nothing.
    EXPECT_EQ(find(41, {}), -1);
}

TEST(CpuSquareRulesTest, FortyStepBackwardSearchFitsTheSearchLevels) {
    // A road of 40 squares in a row: the far end lies exactly 40 steps from the target.
    std::string row = "T";
    for (int i = 0; i < 40; ++i)
        row += "-S";
    FixtureGrid grid({std::string(row.size(), '.'), row, std::string(row.size(), '.')});
    auto cells = grid.Cells();
    const int farEnd = cells.Index(static_cast<int>(row.size()) - 1, 1);
    const std::vector<std::int32_t> reachable{farEnd};
    EXPECT_EQ(GameWork::CpuFindWaypoint(cells, 0, 1, 40, reachable, {}), farEnd);
    EXPECT_EQ(Game::DestCount, 1);
    EXPECT_EQ(GameWork::CpuFindWaypoint(cells, 0, 1, 39, reachable, {}), -1);
}

} // namespace CpuSquareRulesTestLocal
