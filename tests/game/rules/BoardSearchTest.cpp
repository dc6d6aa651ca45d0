// The destination search and the route search on small grids whose answers are worked out by hand.
#include "FixtureGrid.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/RouteSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace BoardSearchTestLocal {

using RulesTest::FixtureGrid;

// A-B-C on top; D-E-F-G in the middle; H---I below. F-I is one-way downwards. G is a dead end: its
// road up runs into a gap and its road right off the map.
FixtureGrid Board() {
    return FixtureGrid({
        ".........",
        ".A-B-C...",
        ".|.|.|.|.",
        ".D-E-F-G-",
        ".|...v...",
        ".H---I...",
        ".........",
    });
}

std::string Found(const FixtureGrid& grid) {
    std::string out;
    for (int i = 0; i < Game::DestCount; ++i)
        out += grid.NameOf(Game::DestList[static_cast<std::size_t>(i)]);
    return out;
}

std::string Search(FixtureGrid& grid, char from, int direction, int steps, int mode,
                   const Game::StopTest& mayStop = {}) {
    const auto [c, r] = grid.At(from);
    const int count = Game::SearchDestinations(grid.Cells(), c, r, direction, steps, mode, mayStop);
    EXPECT_EQ(count, Game::DestCount);
    return Found(grid);
}

TEST(DestinationSearchTest, SquaresAtExactlyTheDistanceInTheOrderFound) {
    FixtureGrid grid = Board();
    struct Case {
        char from;
        int direction, steps, mode;
        const char* expected;
    };
    const Case cases[] = {
        // Directions are tried up, down, left, right.
        {'A', -1, 1, 0, "DB"},
        {'A', -1, 2, 0, "HEC"},
        // E by A-D-E and A-B-E, F by D-E-F and B-C-F: each listed once.
        {'A', -1, 3, 0, "IBFD"},
        // A loop leads back to the start.
        {'A', -1, 4, 0, "ACIGHE"},
        // No turning back: arrived at E moving right, the search does not start left.
        {'E', 3, 1, 0, "BF"},
        {'E', -1, 1, 0, "BDF"},
        // One-way F-I: followed down in mode 0, up only in mode 2.
        {'F', -1, 1, 0, "CIEG"},
        {'I', -1, 1, 0, "H"},
        {'F', -1, 1, 2, "CEG"},
        {'I', -1, 1, 2, "FH"},
        // The dead end: its roads into the gap and off the map lead nowhere.
        {'G', -1, 1, 0, "F"},
        {'G', -1, 2, 0, "CIE"},
        {'G', 3, 1, 0, ""},
        // 0 steps: the start alone, in every mode.
        {'E', -1, 0, 0, "E"},
        {'E', -1, 0, 1, "E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(grid, c.from, c.direction, c.steps, c.mode), c.expected)
            << c.from << " dir " << c.direction << " steps " << c.steps << " mode " << c.mode;
}

TEST(DestinationSearchTest, ModeOneStopsAtTheFirstSquareTheStopRulesAllow) {
    FixtureGrid grid = Board();
    const auto h = grid.At('H');
    const int hx = h.first, hy = h.second;
    std::vector<std::pair<int, int>> asked;
    const auto notH = [&](int c, int r) {
        asked.emplace_back(c, r);
        return !(c == hx && r == hy);
    };
    EXPECT_EQ(Search(grid, 'A', -1, 2, 1, notH), "E");
    EXPECT_EQ(asked.size(), 2u); // H refused, then E allowed; C is never reached
    EXPECT_EQ(Search(grid, 'A', -1, 2, 1, [](int, int) { return false; }), "");
    EXPECT_EQ(Game::DestCount, 0);
}

TEST(DestinationSearchTest, FortyStepsFitALongerRequestIsRefusedAndTheListHoldsAHundred) {
    FixtureGrid grid = Board();
    const auto [ax, ay] = grid.At('A');
    EXPECT_GE(Game::SearchDestinations(grid.Cells(), ax, ay, -1, 40, 0), 0);
    EXPECT_EQ(Game::SearchDestinations(grid.Cells(), ax, ay, -1, 41, 0), -1);
    EXPECT_EQ(Game::DestCount, 0);
    EXPECT_EQ(Game::SearchDestinations(grid.Cells(), ax, ay, -1, -1, 0), -1);

    // A lattice of 21 x 21 squares: far more than a hundred squares lie 20 steps from a corner.
    std::vector<std::string> rows;
    for (int r = 0; r < 41; ++r) {
        std::string row;
        for (int c = 0; c < 41; ++c)
            row += (r % 2 == 0 && c % 2 == 0) ? 'S' : (r % 2 == 0 || c % 2 == 0) ? '+' : '.';
        rows.push_back(row);
    }
    FixtureGrid lattice(rows);
    EXPECT_EQ(Game::SearchDestinations(lattice.Cells(), 0, 0, -1, 20, 0), 100);
    EXPECT_EQ(Game::SearchDestinations(lattice.Cells(), 0, 0, -1, 40, 0), 100);
}

int Route(FixtureGrid& grid, char from, char to, int firstDirection, int steps, bool automatic = true) {
    const auto [fx, fy] = grid.At(from);
    const auto [tx, ty] = grid.At(to);
    return Game::RouteSearch(grid.Cells(), fx, fy, tx, ty, firstDirection, steps, automatic);
}

int LowestBit(int mask) {
    return mask & -mask;
}

TEST(RouteSearchTest, ExactStepsAndTheDirectionsTaken) {
    FixtureGrid grid = Board();
    struct Case {
        char from, to;
        int first, steps, expected;
    };
    const Case cases[] = {
        {'A', 'I', -1, 3, 0}, {'A', 'I', -1, 2, -1}, {'A', 'I', -1, 5, 0},  {'A', 'A', -1, 4, 0},
        {'A', 'A', -1, 0, 0}, {'A', 'B', -1, 0, -1}, {'I', 'F', -1, 1, -1}, // against the one-way road
        {'F', 'I', -1, 1, 0}, {'E', 'D', 3, 1, -1}, // arrived moving right: no start to the left
        {'E', 'D', -1, 1, 0}, {'G', 'F', 3, 1, -1},  {'G', 'F', 2, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Route(grid, c.from, c.to, c.first, c.steps), c.expected)
            << c.from << "->" << c.to << " first " << c.first << " steps " << c.steps;

    // A-D-E-F-I is found before A-B-E-F-I and A-B-C-F-I: down, right, right, down.
    ASSERT_EQ(Route(grid, 'A', 'I', -1, 4), 0);
    EXPECT_EQ(LowestBit(Game::RouteMasks[0]), 2);
    EXPECT_EQ(LowestBit(Game::RouteMasks[1]), 8);
    EXPECT_EQ(LowestBit(Game::RouteMasks[2]), 8);
    EXPECT_EQ(LowestBit(Game::RouteMasks[3]), 2);
}

TEST(RouteSearchTest, LongRequestsAreRefusedAndFarBranchesGivenUpForHumans) {
    FixtureGrid grid = Board();
    EXPECT_EQ(Route(grid, 'A', 'A', -1, 41), -1);
    EXPECT_EQ(Route(grid, 'A', 'A', -1, 40), 0); // round the A-B-E-D loop ten times
    // Nine cells apart in one step: a human's search gives the branch up (6 cells a step at most),
    // a computer player's finds it.
    FixtureGrid far({"...........", ".X--------Y", "..........."});
    EXPECT_EQ(Route(far, 'X', 'Y', -1, 1, false), -1);
    EXPECT_EQ(Route(far, 'X', 'Y', -1, 1, true), 0);
}

} // namespace BoardSearchTestLocal
