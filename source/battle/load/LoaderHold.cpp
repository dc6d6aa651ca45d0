/*
 * Keeps one bit per loader number in two shared atomic masks: holds set and clear bits in the
 * first, and loader threads in Pass wait on it and show in the second that they are waiting.
 */
#include "battle/load/LoaderHold.h"

#include "kernel/thread/CThread.h"

namespace Battle {
namespace LoaderHoldLocal {

std::atomic<std::uint32_t> s_held{0};
std::atomic<std::uint32_t> s_waiting{0};

std::uint32_t Bit(int id) {
    // A number outside 0 to 31 gives no bit, so it can never be held.
    return id >= 0 && id < 32 ? 1u << id : 0u;
}

} // namespace LoaderHoldLocal

LoaderHold::LoaderHold(std::initializer_list<int> ids) {
    for (int id : ids)
        m_mask |= LoaderHoldLocal::Bit(id);
    LoaderHoldLocal::s_held.fetch_or(m_mask);
}

LoaderHold::~LoaderHold() {
    Release();
}

void LoaderHold::Release() {
    LoaderHoldLocal::s_held.fetch_and(~m_mask);
    m_mask = 0;
}

void LoaderHold::Release(int id) {
    // The mask limits this to numbers the hold itself took.
    const std::uint32_t bit = m_mask & LoaderHoldLocal::Bit(id);
    LoaderHoldLocal::s_held.fetch_and(~bit);
    m_mask &= ~bit;
}

bool LoaderHold::IsHeld(int id) {
    return (LoaderHoldLocal::s_held.load() & LoaderHoldLocal::Bit(id)) != 0;
}

bool LoaderHold::IsWaiting(int id) {
    return (LoaderHoldLocal::s_waiting.load() & LoaderHoldLocal::Bit(id)) != 0;
}

void LoaderHold::Pass(int id) {
    const std::uint32_t bit = LoaderHoldLocal::Bit(id);
    if ((LoaderHoldLocal::s_held.load() & bit) == 0) return;
    LoaderHoldLocal::s_waiting.fetch_or(bit);
    while (LoaderHoldLocal::s_held.load() & bit)
        Kernel::SleepTicks(1);
    LoaderHoldLocal::s_waiting.fetch_and(~bit);
}

} // namespace Battle
