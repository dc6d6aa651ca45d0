// Keeps the pad's input mode for the life of the scope and gives it back on exit: screens and games
// that a test runs set their own mode, and the next test of the process expects the one it found.
#pragma once

#include "foundation/input/Gamepad.h"

namespace TestSupport {

class InputModeScope {
public:
    InputModeScope() : m_mode(GamepadInstance().GetInputMode()) {}
    ~InputModeScope() { GamepadInstance().SetInputMode(m_mode); }
    InputModeScope(const InputModeScope&) = delete;
    InputModeScope& operator=(const InputModeScope&) = delete;

private:
    int m_mode;
};

} // namespace TestSupport
