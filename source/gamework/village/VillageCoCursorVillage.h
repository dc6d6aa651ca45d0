// The village's one-row menu (Village::CursorVillage): the cursor (sprite 10) over up to five
// options at the given x positions, moved by left and right with a trail of afterimages. A person's
// presses go to the other machines as one-shot values; a computer player walks the cursor to
// GameWork CpuAnswerNo (-1 cancels). The choice, or -1, goes to cursorResult.
#pragma once

#include "gamework/village/Village.h"

#include <array>

namespace GameWork {

class Village::CoCursorVillage : public QXFramework::Behaviour::Co {
public:
    CoCursorVillage(Village& village, int index, int count, std::array<int, 5> x)
        : m_village(village), m_index(index), m_count(count), m_x(x) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step { kStart, kSetup, kPoll, kAutoWait, kSlide, kSlidePause, kEnd, kStopped };
    bool Slide(int direction);

    Village& m_village;
    int m_index;
    int m_count;
    std::array<int, 5> m_x;
    int m_steps = 0;
    int m_frames = 0;
    int m_result = -1;
    int m_direction = 0;
};

} // namespace GameWork
