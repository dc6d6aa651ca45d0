// The search state that the destination and route searches have already explored to the end in
// the running search: a square, the direction the search entered it in and the steps left. From
// the same state the search meets the same squares again, so it need not walk them twice; this
// keeps a 40-step search over a board with many loops to a few visits per square.
#pragma once

#include <cstdint>
#include <vector>

namespace Game {

class SearchMemo {
public:
    // Forgets everything; cellCount is the size of the grid searched next.
    void Begin(int cellCount);
    bool Explored(int cell, int direction, int stepsLeft) const;
    void MarkExplored(int cell, int direction, int stepsLeft);

private:
    std::vector<std::uint64_t> m_steps;
    std::vector<std::uint32_t> m_stamp;
    std::uint32_t m_generation = 0;
};

} // namespace Game
