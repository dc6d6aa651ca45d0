// The messages of the window procedure. The window thread turns SDL's events into these, so the
// shell's window procedure keeps one table of what each message does.
#pragma once

#include <cstdint>

namespace Kernel {

enum WindowMessage : std::uint32_t {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001C,
    WM_KEYDOWN = 0x0100,
    WM_SYSKEYDOWN = 0x0104,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_ENTERMENULOOP = 0x0211,
    WM_EXITMENULOOP = 0x0212,
    WM_DEVICECHANGE = 0x0219,
    WM_ENTERSIZEMOVE = 0x0231,
    WM_EXITSIZEMOVE = 0x0232,
    WM_MOUSELEAVE = 0x02A3,
    WM_USER = 0x0400,
};

constexpr std::uint64_t DBT_DEVNODES_CHANGED = 7;
// lParam bit of a key message that marks an auto-repeat.
constexpr std::int64_t KEY_REPEAT_BIT = 1ll << 30;

// lParam of the mouse messages: x in the low 16 bits, y in the next 16 (both signed).
constexpr std::int64_t MakePointParam(int x, int y) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x))) |
                                     (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

} // namespace Kernel
