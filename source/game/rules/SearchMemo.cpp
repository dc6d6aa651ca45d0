/*
 * Remembers failed search states as one 64-bit set of step counts per cell and direction, stamped
 * with the number of the running search. Begin changes that number, which makes old entries stale
 * without clearing them.
 */
#include "game/rules/SearchMemo.h"

#include <algorithm>

namespace Game {

void SearchMemo::Begin(int cellCount) {
    const std::size_t size = static_cast<std::size_t>(cellCount < 0 ? 0 : cellCount) * 4;
    if (m_stamp.size() < size) {
        m_stamp.assign(size, 0);
        m_steps.assign(size, 0);
        m_generation = 0;
    }
    if (++m_generation == 0) {
        // After the counter wraps, old stamps could match again, so they are wiped; 0 stays
        // reserved for unused entries.
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_generation = 1;
    }
}

bool SearchMemo::Explored(int cell, int direction, int stepsLeft) const {
    const std::size_t key = static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(direction & 3);
    if (key >= m_stamp.size() || m_stamp[key] != m_generation || stepsLeft < 0 || stepsLeft > 63)
        return false;
    return (m_steps[key] >> stepsLeft) & 1u;
}

void SearchMemo::MarkExplored(int cell, int direction, int stepsLeft) {
    const std::size_t key = static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(direction & 3);
    if (key >= m_stamp.size() || stepsLeft < 0 || stepsLeft > 63) return;
    if (m_stamp[key] != m_generation) {
        m_stamp[key] = m_generation;
        m_steps[key] = 0;
    }
    // Cell 5, direction 2 and 3 steps left set bit 3 of entry 22.
    m_steps[key] |= std::uint64_t{1} << stepsLeft;
}

} // namespace Game
