// A computer player's walk to the board cursor square: the route of exactly the rolled steps is
// searched once, then each step is pressed as the pad direction a person would press and walked by
// the same one-step move, the count of squares left typed into the count window after each. A step
// with no direction on the route (no route was found) is only counted down; a step the move refuses
// ends the walk where the piece stands.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoCpLeave : public QXFramework::Behaviour::Co {
public:
    explicit CoCpLeave(int steps);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    const int steps;
    // The steps walked so far (for tests and the caller's record).
    int walked = 0;

private:
    bool Finish();

    int m_step = 0;
    int m_frames = 0;
};

} // namespace GameWork
