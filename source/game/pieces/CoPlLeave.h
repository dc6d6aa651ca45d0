// The walk to a square picked with the board cursor: when the acting player may stop on the cursor
// square and a route of exactly the given steps leads there, it asks "Move to this space?" and on a
// yes walks the piece along the route step by step, with a mark on the target square until the walk
// ends. The walk may be fast-forwarded: it gives back one level of the no-fast-forward stack while
// the piece walks and takes it again afterwards (also when the walk is dropped); it never pops an
// empty stack.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class GameBehaviour;

class CoPlLeave : public QXFramework::Behaviour::Co {
public:
    // firstDirection: the direction the piece arrived in (the route does not start back along it;
    // -1 any); steps: the squares the route must have.
    CoPlLeave(int firstDirection, int steps);
    ~CoPlLeave() override;
    CoPlLeave(const CoPlLeave&) = delete;
    CoPlLeave& operator=(const CoPlLeave&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    const int firstDirection;
    const int steps;
    // 0 the piece walked to the cursor square, -1 it stayed; set when the coroutine ends, and
    // Game::CursorSteps::LeaveMoved with it.
    int result = -1;

private:
    bool Finish(int outcome);
    // Ends the walk on the road: the target mark goes.
    bool Arrive(GameBehaviour& game, int outcome);
    void TakeNoSkipBack();

    int m_step = 0;
    int m_frames = 0;
    bool m_popped = false;
    bool m_marked = false;
};

} // namespace Game
