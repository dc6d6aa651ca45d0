// Kernel::CPadButton: the button words of one input source for one poll (hold, repeat, trigger,
// release) and its auto-repeat timers.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <cstdint>

namespace Kernel {

class CPadButton : public CSemaphoreSuper {
public:
    static constexpr int kGroups = 13;
    // Auto-repeat groups: the directions and stick directions share one timer; every other button
    // has its own.
    static constexpr std::uint32_t kGroupBits[kGroups] = {
        0x00FF000F, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
    enum Kind { Hold = 0, Repeat = 1, Trigger = 2, Release = 3 };

    CPadButton();

    // Stores one poll's hold word (plus the directions of the stick when sticks = {x, y} is given
    // and the record folds its stick into them) and derives the other words.
    void SetState(std::uint32_t bits, const std::int16_t* sticks);
    // The word of a kind while connected, else 0.
    std::uint32_t GetState(int kind);
    void SetConnected(bool connected);
    bool IsConnected();

    std::uint32_t m_flags = 0; // bit 0: connected
    std::uint32_t m_hold = 0;
    std::uint32_t m_repeat = 0;
    std::uint32_t m_trigger = 0;
    std::uint32_t m_release = 0;
    std::uint32_t m_previousHold = 0;
    float m_repeatDelay[kGroups];
    float m_repeatInterval[kGroups];
    float m_repeatCountdown[kGroups];
    bool m_stickToDirections = true;
};

} // namespace Kernel
