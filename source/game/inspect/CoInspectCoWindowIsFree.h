// Closes the Examine window's list, title and heading windows (slots 7, 6, 5) one after the other
// and empties their slots, then waits two frames.
#pragma once

#include "game/inspect/CoInspect.h"

namespace Game {

class CoInspect::CoWindowIsFree : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frames = 0;
};

} // namespace Game
