/*
 * Turns a wanted set of held keys into SDL key events by comparing it with the set held before.
 * Hold passes the differences to Send, which hands each event straight to the kernel's dispatcher
 * instead of SDL's queue, and then keeps the new set in m_held. The destructor lets go of whatever
 * is still down, so no key held here outlives the object.
 */
#include "support/Keyboard.h"

#include "kernel/app/Application.h"
#include "kernel/platform/OsWindow.h"

#include <SDL.h>

#include <algorithm>

namespace TestSupport {

Keyboard::~Keyboard() {
    ReleaseAll();
}

void Keyboard::Hold(const std::vector<int>& scancodes) {
    // Releases go out before presses. With A and B held, Hold({B, C}) sends A up, then C down, and
    // nothing for B, which stays down without a second press.
    for (const int key : m_held)
        if (std::find(scancodes.begin(), scancodes.end(), key) == scancodes.end()) Send(key, false);
    for (const int key : scancodes)
        if (std::find(m_held.begin(), m_held.end(), key) == m_held.end()) Send(key, true);
    m_held = scancodes;
}

std::vector<int> Keyboard::KeysFor(std::uint32_t buttons) {
    static constexpr struct {
        std::uint32_t bit;
        int key;
    } kKeys[] = {
        {0x1, SDL_SCANCODE_UP},    {0x2, SDL_SCANCODE_DOWN}, {0x4, SDL_SCANCODE_LEFT},
        {0x8, SDL_SCANCODE_RIGHT}, {0x10, SDL_SCANCODE_E},   {0x20, SDL_SCANCODE_Q},
        {0x40, SDL_SCANCODE_O},    {0x80, SDL_SCANCODE_I},   {0x100, SDL_SCANCODE_Z},
        {0x200, SDL_SCANCODE_X},   {0x4000, SDL_SCANCODE_B}, {0x8000, SDL_SCANCODE_N},
    };
    std::vector<int> keys;
    // Keys come in table order and bits without an entry are passed over: 0x11 gives Up and E,
    // 0x400 gives nothing.
    for (const auto& k : kKeys)
        if (buttons & k.bit) keys.push_back(k.key);
    return keys;
}

namespace KeyboardLocal {

SDL_Keycode DefaultKey(int scancode) {
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
        return SDLK_ESCAPE;
    case SDL_SCANCODE_RETURN:
        return SDLK_RETURN;
    case SDL_SCANCODE_BACKSPACE:
        return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB:
        return SDLK_TAB;
    case SDL_SCANCODE_SPACE:
        return SDLK_SPACE;
    default:
        break;
    }
    // Letters run from A to Z without a gap in both numberings, so the offset carries over: Z is
    // SDLK_a + 25.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return SDLK_a + (scancode - SDL_SCANCODE_A);
    return SDL_SCANCODE_TO_KEYCODE(scancode);
}

} // namespace KeyboardLocal

void Keyboard::Send(int scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    // Without SDL's video (the null devices) its key map is empty: the keys the window procedure
    // acts on get the key codes of a plain keyboard.
    if (event.key.keysym.sym == SDLK_UNKNOWN) event.key.keysym.sym = KeyboardLocal::DefaultKey(scancode);
    Kernel::Platform::DispatchEvent(event, &Kernel::WndProc);
}

} // namespace TestSupport
