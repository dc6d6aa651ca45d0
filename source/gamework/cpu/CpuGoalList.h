// The ordered goals of a computer player's turn, most wanted first. The list keeps its first 19
// goals: a goal appended to a full list is dropped with a line on standard error, so the order of
// the goals kept never changes.
#pragma once

#include "gamework/cpu/CpuGoal.h"

#include <array>

namespace GameWork {

class CpuGoalList {
public:
    static constexpr int kCapacity = 19;

    void Clear() { m_count = 0; }
    // Appends goal; false (and logged) when the list is full.
    bool Append(const CpuGoal& goal);
    int Count() const { return m_count; }
    CpuGoal& operator[](int i) { return m_goals[static_cast<std::size_t>(i)]; }
    const CpuGoal& operator[](int i) const { return m_goals[static_cast<std::size_t>(i)]; }
    const CpuGoal* begin() const { return m_goals.data(); }
    const CpuGoal* end() const { return m_goals.data() + m_count; }

private:
    std::array<CpuGoal, kCapacity> m_goals{};
    int m_count = 0;
};

} // namespace GameWork
