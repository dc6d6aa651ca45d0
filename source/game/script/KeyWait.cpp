/*
 * Holds the shared state through which key waits and their scripts talk: result records read back
 * as copies, and the answers queued for a computer player.
 */
#include "game/script/KeyWait.h"

namespace Game {

KeyWaitRecord KeyWaitResult;
MoneyKeyWaitRecord MoneyKeyWaitResult;
std::int32_t AutoChoice = -1;
std::uint8_t AutoChoicePending = 0;
std::int32_t AutoMoney = -1;
std::uint8_t AutoMoneyPending = 0;
std::array<std::int32_t, 16> AutoMoneyDigits{};
std::int32_t AutoMoneyTopDigit = 0;
std::int32_t AutoCursorInterval = 18;
std::int32_t AutoMoneyInterval = 18;

void SetAutoIntervals(std::int32_t messageSpeed) {
    const std::int32_t frames = messageSpeed == 1 ? 12 : messageSpeed == 2 ? 6 : 18;
    AutoCursorInterval = frames;
    AutoMoneyInterval = frames;
}

KeyWaitRecord GetKeyWaitResult() {
    return KeyWaitResult;
}

MoneyKeyWaitRecord GetMoneyKeyWaitResult() {
    return MoneyKeyWaitResult;
}

void SetCpuMoney(std::int32_t amount) {
    AutoMoney = amount;
    AutoMoneyPending = 1;
    AutoMoneyDigits.fill(0);
    AutoMoneyTopDigit = 0;
    // Digits are stored units first: 1250 gives 0, 5, 2, 1 and a top index of 3. Zero or a
    // negative amount leaves the digits at 0 and the index at 0.
    for (std::int64_t rest = amount > 0 ? amount : 0; rest > 0; rest /= 10)
        AutoMoneyDigits[static_cast<std::size_t>(AutoMoneyTopDigit++)] = static_cast<std::int32_t>(rest % 10);
    // The loop leaves the index one past the last digit.
    if (AutoMoneyTopDigit > 0) --AutoMoneyTopDigit;
}

} // namespace Game
