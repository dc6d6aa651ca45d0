// What the key waits of the board's menus report, and what a computer player's wait is to answer.
// A script starts a wait (Game::GameBehaviour::CommandKeyWait, MoneyKeyWait), yields until its
// stack is empty again and then reads the result. Game thread only.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

// Result codes of a list wait.
namespace KeyWaitCode {
constexpr std::int32_t kDecided = 0;
constexpr std::int32_t kCancelled = 1;
constexpr std::int32_t kSide4 = 2;     // side direction 0x4
constexpr std::int32_t kSide8 = 3;     // side direction 0x8
constexpr std::int32_t kButton100 = 4; // button 0x100 or 0x400
constexpr std::int32_t kButton200 = 5; // button 0x200 or 0x800
constexpr std::int32_t kButton40 = 7;
constexpr std::int32_t kButton80 = 8;
constexpr std::int32_t kButton8000 = 9;
} // namespace KeyWaitCode

// The last list wait's answer.
struct KeyWaitRecord {
    // After a wait on a VariousWindow: its cancel came from a new press in its repeat mode.
    std::uint8_t freshCancel = 0;
    // The window's cursor when the wait ended (a SelectWindow's cancel leaves the previous one).
    std::int32_t cursor = 0;
    std::int32_t code = 0;
};
extern KeyWaitRecord KeyWaitResult;
KeyWaitRecord GetKeyWaitResult();

// The last amount wait's answer: code 0 decided (with the amount), 1 cancelled (amount 0).
struct MoneyKeyWaitRecord {
    std::int32_t amount = 0;
    std::int32_t code = 0;
};
extern MoneyKeyWaitRecord MoneyKeyWaitResult;
MoneyKeyWaitRecord GetMoneyKeyWaitResult();

// A computer player's list answer: the row to walk to (-1 none, or the decide has been queued),
// pending until a list wait ends with a result.
extern std::int32_t AutoChoice;
extern std::uint8_t AutoChoicePending;

// A computer player's amount: the amount (-1 none, or the decide has been queued), pending until an
// amount wait ends with a result, its decimal digits (units first) and its top digit's index.
extern std::int32_t AutoMoney;
extern std::uint8_t AutoMoneyPending;
extern std::array<std::int32_t, 16> AutoMoneyDigits;
extern std::int32_t AutoMoneyTopDigit;
void SetCpuMoney(std::int32_t amount);

// Frames between two automatic cursor moves / digit presses at scene speed 0x101 (half otherwise);
// the options set them from the message speed.
extern std::int32_t AutoCursorInterval;
extern std::int32_t AutoMoneyInterval;
// The menus' automatic cursor and amount steps keep pace with the message speed: 18, 12 and 6
// frames for speeds 0, 1 and 2, 18 for any other.
void SetAutoIntervals(std::int32_t messageSpeed);

} // namespace Game
