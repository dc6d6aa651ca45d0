// Virtual-key codes of the key-down handler (the numbering the game's key handler expects).
#pragma once

#include <cstdint>

namespace Kernel {

enum VirtualKey : std::uint32_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F4 = 0x73,
    VK_F12 = 0x7B,
};

namespace Platform {
// The virtual-key code of an SDL key code; 0 for keys without one.
std::uint32_t VirtualKeyFromSdl(std::int32_t sdlKeycode);
} // namespace Platform

} // namespace Kernel
