// Keeps the pad the game reads for its acting player (the target pad and whether a computer holds
// it) for the life of the scope and gives it back on exit: a test that selects the acting pad for its
// record leaves the next test of the process the target it found.
#pragma once

#include "foundation/input/Gamepad.h"

namespace TestSupport {

class PadTargetScope {
public:
    PadTargetScope()
        : m_pad(GamepadInstance().GetTargetPad()), m_computer(GamepadInstance().IsTargetComputer()) {}
    ~PadTargetScope() { GamepadInstance().SetTarget(m_pad, m_computer); }
    PadTargetScope(const PadTargetScope&) = delete;
    PadTargetScope& operator=(const PadTargetScope&) = delete;

private:
    int m_pad;
    bool m_computer;
};

} // namespace TestSupport
