/*
 * Looks depth first for a road walk of an exact length and leaves the route behind in the global
 * RouteMasks. RouteSearch checks the input, prepares the first mask and the memo, and Route::Level
 * calls itself once per step. The globals are overwritten by the next search, so a route must be
 * used before then.
 */
#include "game/rules/RouteSearch.h"

#include "game/rules/DirectionTable.h"
#include "game/rules/SearchMemo.h"

#include <cstdio>
#include <cstdlib>

namespace Game {

std::array<std::int32_t, kSearchLevels> RouteMasks{};
std::int32_t RoutePos = 0;
std::int32_t RouteGoal = 0;

namespace RouteSearchLocal {

class Route {
public:
    Route(const BoardCells& board, int goalColumn, int goalRow, bool automaticInput, SearchMemo& memo)
        : m_board(board), m_goalColumn(goalColumn), m_goalRow(goalRow), m_automatic(automaticInput),
          m_memo(memo) {}

    // Succeeds only when the steps run out on the goal, so a route may cross the goal earlier and
    // go on. On success the masks stay as they are, and the entry at the last level is a leftover
    // onward mask, not a step.
    bool Level(int column, int row, int left, int level, int mask) {
        if (left == 0 && column == m_goalColumn && row == m_goalRow) {
            RoutePos = m_board.Index(column, row);
            return true;
        }
        const int distance = std::abs(m_goalColumn - column) + std::abs(m_goalRow - row);
        // With 2 steps left and a distance of 13 cells, 12 < 13 empties the mask and the branch
        // fails.
        if (left == 0 || (!m_automatic && 6 * left < distance)) mask = 0;
        for (int j = 0; j < 4 && mask != 0; ++j) {
            const int bit = DirectionTable[static_cast<std::size_t>(j)].bit;
            if (!(mask & bit)) continue;
            // Directions that failed are already cleared from mask, so the stored value begins
            // with the one being tried.
            RouteMasks[static_cast<std::size_t>(level)] = mask;
            int c = column, r = row;
            if (FollowRoad(m_board, j, false, c, r)) {
                const int cell = m_board.Index(c, r);
                if (!m_memo.Explored(cell, j, left - 1)) {
                    int onward = 15 & ~DirectionTable[static_cast<std::size_t>(ReverseDirection(j))].bit;
                    for (const Direction& d : DirectionTable)
                        if (m_board.At(c + d.dx, r + d.dy) == 0) onward &= ~d.bit;
                    RouteMasks[static_cast<std::size_t>(level + 1)] = onward;
                    if (Level(c, r, left - 1, level + 1, onward)) return true;
                    // Marked only after the whole branch has failed, so a remembered state can be
                    // skipped without losing a route.
                    m_memo.MarkExplored(cell, j, left - 1);
                }
            }
            mask &= ~bit;
        }
        RouteMasks[static_cast<std::size_t>(level)] = 0;
        return false;
    }

private:
    const BoardCells& m_board;
    int m_goalColumn, m_goalRow;
    bool m_automatic;
    SearchMemo& m_memo;
};

} // namespace RouteSearchLocal

int RouteSearch(const BoardCells& board, int column, int row, int goalColumn, int goalRow, int firstDirection,
                int steps, bool automaticInput) {
    RouteMasks.fill(0);
    if (!board.Valid()) {
        std::fprintf(stderr, "Game::RouteSearch: no board map is loaded; no route is found\n");
        return -1;
    }
    if (steps < 0 || steps > kMaxSearchSteps) {
        std::fprintf(stderr, "Game::RouteSearch: a route of %d steps is refused (0 to %d fit)\n", steps,
                     kMaxSearchSteps);
        return -1;
    }
    RoutePos = board.Index(column, row);
    RouteGoal = board.Index(goalColumn, goalRow);
    int root = 15;
    if (firstDirection >= 0 && firstDirection < 4)
        root &= ~DirectionTable[static_cast<std::size_t>(ReverseDirection(firstDirection))].bit;
    RouteMasks[0] = root;
    thread_local SearchMemo memo;
    // The memo outlives the call to reuse its memory; Begin must drop the old entries because they
    // belong to another goal or board.
    memo.Begin(board.columns * board.rows);
    return RouteSearchLocal::Route(board, goalColumn, goalRow, automaticInput, memo).Level(column, row, steps, 0, root) ? 0
                                                                                                      : -1;
}

} // namespace Game
