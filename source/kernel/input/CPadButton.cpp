/*
 * Derives press, release and auto-repeat words by comparing each poll's hold word with the one
 * before. SetState should therefore run once per poll: a second call with the same bits clears the
 * triggers and advances the timers again. GetState reads the stored words under the same lock.
 */
#include "kernel/input/CPadButton.h"

#include "kernel/thread/CThread.h"

namespace Kernel {

namespace CPadButtonLocal {

// The scheduler's frame time scale (1.0 at 60 frames per second).
float FrameStep() {
    const CThread* thread = g_Thread;
    return thread ? thread->m_frameTimeScale.load(std::memory_order_relaxed) : 1.0f;
}

} // namespace CPadButtonLocal

CPadButton::CPadButton() {
    for (int g = 0; g < kGroups; ++g) {
        m_repeatDelay[g] = 20.0f;
        m_repeatInterval[g] = 4.0f;
        m_repeatCountdown[g] = 0.0f;
    }
}

void CPadButton::SetState(std::uint32_t bits, const std::int16_t* sticks) {
    ScopedLock lock(*this);
    m_previousHold = m_hold;
    if (m_stickToDirections && sticks) {
        // The range is uneven by one: -0x3000 is still neutral, 0x3000 already counts as a
        // direction.
        if (sticks[0] < -0x3000)
            bits |= 0x4;
        else if (sticks[0] >= 0x3000)
            bits |= 0x8;
        if (sticks[1] < -0x3000)
            bits |= 0x1;
        else if (sticks[1] >= 0x3000)
            bits |= 0x2;
    }
    std::uint32_t old = m_hold;
    m_hold = bits;
    const float step = CPadButtonLocal::FrameStep();
    for (int g = 0; g < kGroups; ++g) {
        const std::uint32_t group = kGroupBits[g];
        // With delay 20, interval 4 and a step of 1.0, a button pressed at poll 1 repeats at polls
        // 1, 21, 25 and 29.
        if ((m_hold & group) && (old & m_hold & group)) {
            m_repeatCountdown[g] -= step;
            if (m_repeatCountdown[g] <= 0.0f) {
                // Makes the held bits look newly pressed to the repeat word only; the trigger uses
                // m_previousHold, which stays intact.
                old &= ~group;
                // Adding rather than assigning carries any overshoot into the next interval.
                m_repeatCountdown[g] += m_repeatInterval[g];
            }
        } else {
            m_repeatCountdown[g] = m_repeatDelay[g];
        }
    }
    m_repeat = m_hold & ~old;
    m_trigger = m_hold & ~m_previousHold;
    m_release = m_previousHold & ~m_hold;
}

std::uint32_t CPadButton::GetState(int kind) {
    ScopedLock lock(*this);
    if (!(m_flags & 1)) return 0;
    switch (kind) {
    case Hold:
        return m_hold;
    case Repeat:
        return m_repeat;
    case Trigger:
        return m_trigger;
    case Release:
        return m_release;
    default:
        return 0;
    }
}

void CPadButton::SetConnected(bool connected) {
    ScopedLock lock(*this);
    if (connected)
        m_flags |= 1;
    else
        m_flags &= ~1u;
}

bool CPadButton::IsConnected() {
    ScopedLock lock(*this);
    return m_flags & 1;
}

} // namespace Kernel
