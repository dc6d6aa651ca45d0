// A person's keyboard in the test process: key presses become SDL key events that take the window
// thread's path (the event hooks, where the pads read the keyboard, then the window procedure, where
// Esc and Enter are handled), so the game sees exactly what a typed key gives it.
#pragma once

#include <cstdint>
#include <vector>

namespace TestSupport {

class Keyboard {
public:
    Keyboard() = default;
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Holds exactly these keys (SDL scancodes): the ones held before and not named are let go.
    void Hold(const std::vector<int>& scancodes);
    void ReleaseAll() { Hold({}); }

    // The keys that press a logical pad button on the keyboard with the default key map: the arrow
    // keys for the directions, E decide, Q cancel, O and I the top and left face buttons, Z and X
    // the shoulder buttons, B and N the back and start buttons. Several bits give several keys.
    static std::vector<int> KeysFor(std::uint32_t buttons);

private:
    static void Send(int scancode, bool down);
    std::vector<int> m_held;
};

} // namespace TestSupport
