/*
 * Draws random numbers from a two-integer recurrence kept in one shared generator. Rand reaches it
 * through GetInstance, and both Rand and Next reduce what Step yields. GetInstance and SetInstance
 * work through the reference Holder returns, so a newly installed holder does not take over an
 * instance stored earlier.
 */
#include "random/CRandom.h"

#include <utility>

namespace CRandomLocal {

std::shared_ptr<CRandom> g_instance;
CRandom::InstanceHolder g_holder = nullptr;

std::shared_ptr<CRandom>& Holder() {
    return g_holder ? g_holder() : g_instance;
}

} // namespace CRandomLocal

CRandom::~CRandom() = default;

uint32_t CRandom::Step() {
    // The recursive kernel lock keeps every step whole.
    Kernel::ScopedLock lock(*this);
    const int32_t x = m_state.state;
    const int32_t c = m_state.counter;
    // The 64-bit product is shifted arithmetically; only its low 32 bits go on.
    const int64_t t = (static_cast<int64_t>(x) * static_cast<int64_t>(c)) >> 3;
    const uint32_t u = static_cast<uint32_t>(static_cast<uint64_t>(t));
    // Unsigned sums wrap instead of overflowing. From seed 0, state 1 and counter 0 draw 0; then
    // 295 and 1 draw 295 >> 3 = 36.
    m_state.state = static_cast<int32_t>(static_cast<uint32_t>(x) + 294u + u);
    m_state.counter = static_cast<int32_t>(static_cast<uint32_t>(c) + 1u);
    return u;
}

uint32_t CRandom::Rand() {
    const uint32_t u = GetInstance()->Step();
    return (u % 0xFFFFFFFEu) >> 1;
}

uint32_t CRandom::Next(uint32_t range) {
    const uint32_t u = Step();
    if (range == 0 || range > 0x7FFFFFFFu) return 0;
    // With range 6 and u = 17, 17 % 12 = 5 halves to 2.
    return (u % (2u * range)) >> 1;
}

std::shared_ptr<CRandom> CRandom::GetInstance() {
    std::shared_ptr<CRandom>& instance = CRandomLocal::Holder();
    if (!instance) instance = std::make_shared<CRandom>(0);
    return instance;
}

void CRandom::SetInstance(std::shared_ptr<CRandom> instance) {
    CRandomLocal::Holder() = std::move(instance);
}

void CRandom::SetInstanceHolder(InstanceHolder holder) {
    CRandomLocal::g_holder = holder;
}

int32_t CRandom::SeedFromTime(int year, int month, int day, int hour, int minute, int second) {
    const uint32_t a = static_cast<uint32_t>(year + month + day);
    // The added ones keep hour 0, or minute and second 0, from zeroing the product.
    const uint32_t b = static_cast<uint32_t>(minute + 1 + second);
    const uint32_t c = static_cast<uint32_t>(hour + 1);
    return static_cast<int32_t>(a * b * c);
}
