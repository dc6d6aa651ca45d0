/*
 * Places one smoke puff around a mirrored point beyond the user, using shared random draws.
 */
#include "battle/rules/ability/SlipAwayRules.h"

#include "random/CRandom.h"

namespace Battle {

SlipAwayPuff DrawSlipAwayPuff(const float* userPosition) {
    SlipAwayPuff puff;
    const std::uint32_t a = CRandom::Rand();
    puff.position[1] = userPosition[1] - float(int(a & 0x7fu) + 400);
    const std::uint32_t b = CRandom::Rand();
    // The byte is cast to int before the subtraction, since unsigned 127 - 200 would wrap; the
    // offset runs from -128 to 127.
    puff.position[0] = 2.0f * userPosition[0] + float(127 - int(b & 0xffu));
    const std::uint32_t c = CRandom::Rand();
    puff.position[2] = userPosition[2] + float(127 - int(c & 0xffu));
    const std::uint32_t d = CRandom::Rand();
    const int drift = int(d & 7u);
    puff.speedX = puff.position[0] > 0.0f ? float(-15 - drift) : float(15 + drift);
    return puff;
}

int SlipAwayLossMask(bool userIsMonster175) { return userIsMonster175 ? 7 : 0; }

} // namespace Battle
