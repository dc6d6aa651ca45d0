/*
 * Advances an animated float by one step per Update call, which returns false once the value has
 * come to rest. Modes 0 to 2 scale the step by the running thread's frame-time factor, or by 1
 * when there is no thread.
 */
#include "framework/text/CValue.h"

#include "kernel/thread/CThread.h"

#include <cmath>
#include <cstdlib>

float FrameTimeFactor() {
    const Kernel::CThread* thread = Kernel::g_Thread;
    return thread ? thread->m_frameTimeScale.load(std::memory_order_relaxed) : 1.0f;
}

bool CValue::Update() {
    const float f = FrameTimeFactor();
    switch (mode) {
    case 0:
        if (step == 0.0f) return false;
        value += step * speed * f;
        if (step > 0.0f && value >= max) {
            value = max;
            return false;
        }
        if (step < 0.0f && value <= min) {
            value = min;
            return false;
        }
        return true;
    case 1:
        value += step * speed * f;
        if (step >= 0.0f && value >= max) {
            value = max;
            step = -step;
        } else if (step < 0.0f && value <= min) {
            value = min;
            step = -step;
        }
        return true;
    case 2:
        value += step * speed * f;
        if (value >= max) value = std::fmod(value, max) + min;
        return true;
    // The size of step is the number of calls and its sign picks the final bound: with -4 and a
    // full table, the fourth call adds table[3], then replaces the sum with min and returns false.
    // Speed and frame time play no part.
    case 3: {
        const int n = static_cast<int>(std::fabs(step));
        if (tableIndex < n) {
            if (table && static_cast<std::size_t>(tableIndex) < table->size())
                value += (*table)[static_cast<std::size_t>(tableIndex)];
            ++tableIndex;
            if (tableIndex < n) return true;
        }
        value = step >= 0.0f ? max : min;
        return false;
    }
    default:
        return true;
    }
}
