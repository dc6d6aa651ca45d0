// The save and load screen of the board.
// Stand-in until the save-screen issue: keeps the mode, reports "done" and ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

// What the save screen left when it closed: 0 when it was left without a result, else done; and
// the slot it chose.
inline int FileIOResult = 0;
inline int FileIOSlot = 0;

class CoFileIO : public EndsAtFirstStep {
public:
    explicit CoFileIO(int mode) : mode(mode) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        FileIOResult = 1;
        return EndsAtFirstStep::operator()(self);
    }

    int mode;
};

} // namespace Game
