// The state that the whole board game shares: the game-flag word with its two saved-bit stacks, the
// pass and input words, and the scene speed. Everything here lives on the game thread, except that
// FieldResourceMutex also guards bit 0x20 and its stack for the presentation coroutines.
#pragma once

#include <cstdint>
#include <mutex>

namespace Game {

// Bits of GameFlags.
namespace Flag {
constexpr std::uint32_t kActingPlayers = 0xF;     // bit n: player n acts this turn
constexpr std::uint32_t kSkipButtonMode = 0x10;   // only button 0x200 fast-forwards a human
constexpr std::uint32_t kWaitingForInput = 0x20;  // the game waits for a decision
constexpr std::uint32_t kNoFastForward = 0x40;    // one pass per frame
constexpr std::uint32_t kLocalSkip = 0x10000;     // fast-forward held on this machine
constexpr std::uint32_t kRemoteSkip = 0x20000;    // fast-forward held on the acting machine
constexpr std::uint32_t kSkipBits = kLocalSkip | kRemoteSkip;
} // namespace Flag

extern std::uint32_t GameFlags;
// 1 in every pass of a frame but the last.
extern std::uint8_t MorePassesFollow;
// 3 while every player's pad counts (shared input), else 0.
extern std::int32_t InputState;
// Non-zero while the acting player is computer-controlled or acts automatically.
extern std::int32_t AutoInputFlag;
// 1 an online game, 0 any other game, -1 before a game is set up.
extern std::int32_t OnlineGame;
// 1 from the board mode's creation to its destruction; BoardModeInactive holds the opposite.
extern std::uint8_t BoardModeActive;
extern std::uint8_t BoardModeInactive;
// The game mode given to the board mode: 0 a new game, 1 a continued one.
extern std::int32_t CurrentGameMode;
extern std::int32_t SceneSpeed;
// The map last read (0 the season's map, -1 none, 9999 while an event runs; 6 the castle).
extern std::int32_t LoadedMapId;
// The shared damage and step word of the board scenes (-1 none).
extern std::int32_t DamageValue;
// The percent chance of the field spell in progress (read by its success roll and its target list).
extern std::int32_t SuccessChance;
// Where a lifted piece was picked up (layout units); a piece in flight is drawn relative to it.
struct LiftPoint {
    std::int32_t x;
    std::int32_t y;
};
extern LiftPoint LiftOrigin;
// The death check's answer: -1 the fighter died, 0 it lives (also after a revival).
extern std::int32_t DeathCheckResult;

// Guards the field-resource block and bit 0x20 with its stack.
extern std::recursive_mutex FieldResourceMutex;

// GameFlags &= the two fast-forward bits; both stacks emptied.
void ResetGameFlags();
// true clears bit 0x10, false sets it.
void SetSkipButtonMode(bool on);
// true clears bit 0x20, false sets it (no stack).
void SetFlag20(bool clear);
// Saves bit 0x20 on its stack, then true clears it and false sets it; PopFlag20 restores it.
void PushFlag20(bool clear);
void PopFlag20();
// Saves bit 0x40 on its stack and sets it; PopNoSkipFlag restores it.
void PushNoSkipFlag();
void PopNoSkipFlag();
// The depth of bit 0x40's stack.
std::size_t NoSkipDepth();

// The scene speed: the model frame-time unit is the low byte when bit 0x100 is set, else 1.
void SetSceneSpeed(std::int32_t value);
// 1 when bit 0x100 of SceneSpeed is set, else SceneSpeed.
std::int32_t GetSceneSpeedDivisor();

} // namespace Game
