/*
 * Checks the capacity before writing at m_count, so the count stays within 0 to 19 and the array
 * is not overrun.
 */
#include "gamework/cpu/CpuGoalList.h"

#include <cstdio>

namespace GameWork {

bool CpuGoalList::Append(const CpuGoal& goal) {
    if (m_count >= kCapacity) {
        std::fprintf(stderr, "GameWork::CpuGoalList: the list holds %d goals; goal {%d, %d} is dropped\n",
                     kCapacity, goal.kind, goal.param);
        return false;
    }
    m_goals[static_cast<std::size_t>(m_count++)] = goal;
    return true;
}

} // namespace GameWork
