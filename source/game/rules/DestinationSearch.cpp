/*
 * Searches depth first for the squares reached in exactly a given number of steps.
 * SearchDestinations checks its input, prepares the start mask and the memo, and starts
 * Search::Level, which follows one road per call level through FollowRoad and hands the final
 * square to Arrive. The result stands in DestCount and DestList until the next search overwrites
 * it.
 */
#include "game/rules/DestinationSearch.h"

#include "game/rules/DirectionTable.h"
#include "game/rules/SearchMemo.h"

#include <algorithm>
#include <cstdio>

namespace Game {

std::int32_t DestCount = 0;
std::array<std::int32_t, kDestListSize> DestList{};

namespace DestinationSearchLocal {

// The directions a search may go on in from a square it entered moving in `entered`: all but the
// way back and those whose neighbouring cell holds no road.
int OnwardMask(const BoardCells& board, int column, int row, int entered) {
    // Entered moving right (3), the way back is left (2, bit 4), so 15 becomes 11.
    int mask = 15 & ~DirectionTable[static_cast<std::size_t>(ReverseDirection(entered))].bit;
    for (const Direction& d : DirectionTable)
        if (board.At(column + d.dx, row + d.dy) == 0) mask &= ~d.bit;
    return mask;
}

class Search {
public:
    Search(const BoardCells& board, int mode, const StopTest& mayStop, SearchMemo& memo)
        : m_board(board), m_mode(mode), m_mayStop(mayStop), m_memo(memo) {}

    // left must be at least 1: the last step is recognised by left == 1, and 0 would recurse past
    // it.
    void Level(int column, int row, int mask, int left) {
        for (int j = 0; j < 4 && !m_done; ++j) {
            if (!(mask & DirectionTable[static_cast<std::size_t>(j)].bit)) continue;
            int c = column, r = row;
            if (!FollowRoad(m_board, j, m_mode == kDestBackward, c, r)) continue;
            if (left == 1) {
                Arrive(c, r);
            } else {
                const int cell = m_board.Index(c, r);
                // What lies beyond depends only on the cell, the direction of entry and the steps
                // left, so a repeat of all three can add nothing new.
                if (m_memo.Explored(cell, j, left - 1)) continue;
                Level(c, r, OnwardMask(m_board, c, r, j), left - 1);
                // A branch cut short by m_done is not fully explored and must not be marked.
                if (!m_done) m_memo.MarkExplored(cell, j, left - 1);
            }
            // Stopping at 100 here keeps Arrive's next write inside DestList.
            if (DestCount >= kDestListSize) m_done = true;
        }
    }

private:
    void Arrive(int column, int row) {
        const std::int32_t cell = m_board.Index(column, row);
        const auto end = DestList.begin() + DestCount;
        if (std::find(DestList.begin(), end, cell) != end) return;
        DestList[static_cast<std::size_t>(DestCount++)] = cell;
        if (m_mode != kDestFirstStop) return;
        if (!m_mayStop || m_mayStop(column, row)) {
            m_done = true;
            return;
        }
        // The refused square is taken off again, so this mode ends with a count of 0 or 1.
        --DestCount;
    }

    const BoardCells& m_board;
    int m_mode;
    const StopTest& m_mayStop;
    SearchMemo& m_memo;
    bool m_done = false;
};

} // namespace DestinationSearchLocal

int SearchDestinations(const BoardCells& board, int column, int row, int startDirection, int steps, int mode,
                       const StopTest& mayStop) {
    DestCount = 0;
    if (!board.Valid()) {
        std::fprintf(stderr, "Game::SearchDestinations: no board map is loaded; no square is listed\n");
        return -1;
    }
    if (steps < 0 || steps > kMaxSearchSteps) {
        std::fprintf(stderr,
                     "Game::SearchDestinations: a search of %d steps is refused (0 to %d fit); no square is "
                     "listed\n",
                     steps, kMaxSearchSteps);
        return -1;
    }
    // Zero steps list the start without asking mayStop, even in mode 1.
    if (steps == 0) {
        DestList[0] = board.Index(column, row);
        DestCount = 1;
        return DestCount;
    }
    int root = 15;
    if (startDirection >= 0 && startDirection < 4)
        root &= ~DirectionTable[static_cast<std::size_t>(ReverseDirection(startDirection))].bit;
    thread_local SearchMemo memo;
    memo.Begin(board.columns * board.rows);
    DestinationSearchLocal::Search(board, mode, mayStop, memo).Level(column, row, root, steps);
    return DestCount;
}

} // namespace Game
