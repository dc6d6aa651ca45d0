/*
 * Advances the computer's pick by one step and returns its press only if the key queue refuses it;
 * a queued press yields 0, so it is not taken twice.
 */
#include "battle/choice/coin/CoinCpuPress.h"

#include "game/mode/CpuKeys.h"

namespace Battle {

std::int32_t CoinCpuPress(int& state, const CoinCpuView& view) {
    const std::int32_t press = CoinCpuStep(state, view);
    if (press == 0 || Game::CpuKeyPush(press, CoinPressDelay())) return 0;
    return press;
}

} // namespace Battle
