// The row of picture panels that the shops and the peddler show for their menus, with the cursor
// above it: the five slots and the heights, a panel's draw flags by slot, the slide of a panel and
// of the cursor a frame, the cursor's buttons and sounds, and the computer's walk towards the panel
// it has chosen. Each scene keeps its own objects, sheets and timings.
#pragma once

#include <array>
#include <cstdint>

namespace Shop::PanelRow {

inline constexpr std::array<int, 5> kSlots{-120, -60, 0, 60, 120};
inline constexpr int kPanelY = 74;
inline constexpr int kCursorY = 92;
// Units a panel slides a frame when a row collapses or fans out, and the cursor between stops.
inline constexpr int kSlideStep = 12;
inline constexpr int kCursorStep = 6;

// A panel (and its second layer) in slot k: looping, the layer by the slot, own blending.
constexpr std::uint32_t PanelFlags(int slot) {
    return 0x115u + static_cast<std::uint32_t>(slot);
}

inline constexpr std::uint32_t kLeft = 0x4;
inline constexpr std::uint32_t kRight = 0x8;
inline constexpr std::uint32_t kDecide = 0x10;
inline constexpr std::uint32_t kCancel = 0x20;
inline constexpr int kMoveSE = 56;
inline constexpr int kDecideSE = 57;
inline constexpr int kCancelSE = 58;

// The direction a computer's cursor takes from cursor towards target (Game::CpuAnswerNo; -1 to
// cancel): kLeft or kRight, or 0 when it stands on its target or cancels, and rests before it
// presses.
constexpr std::uint32_t CpuWalk(int cursor, int target) {
    if (target == -1 || target == cursor) return 0;
    return target < cursor ? kLeft : kRight;
}

} // namespace Shop::PanelRow
