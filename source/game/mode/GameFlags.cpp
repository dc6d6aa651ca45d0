/*
 * Holds the board game's shared words and changes single bits of GameFlags for its callers. Bits
 * 0x20 and 0x40 each have a stack, so nested code can override a bit and give back the state it
 * found, provided pushes and pops pair up.
 */
#include "game/mode/GameFlags.h"

#include "graphics/3d/AnimeModel.h"

#include <cstdio>
#include <deque>

namespace Game {

std::uint32_t GameFlags = 0;
std::uint8_t MorePassesFollow = 0;
std::int32_t InputState = 0;
std::int32_t AutoInputFlag = 0;
std::int32_t OnlineGame = -1;
std::uint8_t BoardModeActive = 0;
std::uint8_t BoardModeInactive = 1;
std::int32_t CurrentGameMode = 0;
std::int32_t SceneSpeed = 1;
std::int32_t LoadedMapId = -1;
std::int32_t DamageValue = -1;
std::int32_t SuccessChance = 0;
LiftPoint LiftOrigin{};
std::int32_t DeathCheckResult = 0;
// Recursive, so a thread that holds it during the preload can still take it again in
// GetFieldResources or PushFlag20.
std::recursive_mutex FieldResourceMutex;

namespace GameFlagsLocal {

// The saved states: for bit 0x20 a 1 when the bit was clear, for bit 0x40 a 1 when it was set.
std::deque<std::uint8_t> s_flag20Stack;
std::deque<std::uint8_t> s_noSkipStack;

void SetBit(std::uint32_t bit, bool on) {
    if (on) GameFlags |= bit;
    else GameFlags &= ~bit;
}

} // namespace GameFlagsLocal

// Keeps only the two fast-forward bits: 0x10063 becomes 0x10000. Pushes made before a reset have
// nothing left to pop.
void ResetGameFlags() {
    GameFlags &= Flag::kSkipBits;
    GameFlagsLocal::s_flag20Stack.clear();
    GameFlagsLocal::s_noSkipStack.clear();
}

void SetSkipButtonMode(bool on) { GameFlagsLocal::SetBit(Flag::kSkipButtonMode, !on); }

void SetFlag20(bool clear) { GameFlagsLocal::SetBit(Flag::kWaitingForInput, !clear); }

void PushFlag20(bool clear) {
    std::lock_guard lock(FieldResourceMutex);
    GameFlagsLocal::s_flag20Stack.push_back((GameFlags & Flag::kWaitingForInput) ? 0 : 1);
    GameFlagsLocal::SetBit(Flag::kWaitingForInput, !clear);
}

void PopFlag20() {
    std::lock_guard lock(FieldResourceMutex);
    // Every pop follows its own push; a stray one leaves the bit as it is.
    if (GameFlagsLocal::s_flag20Stack.empty()) {
        std::fprintf(stderr, "Game::PopFlag20: the saved-bit stack is empty; bit 0x20 is left as it is\n");
        return;
    }
    // The saved value is inverted: a bit that was set was saved as 0, so 0 sets it again.
    GameFlagsLocal::SetBit(Flag::kWaitingForInput, GameFlagsLocal::s_flag20Stack.back() == 0);
    GameFlagsLocal::s_flag20Stack.pop_back();
}

// Nests: two pushes from a clear bit save 0, then 1, so the first pop leaves the bit set and the
// second clears it.
void PushNoSkipFlag() {
    GameFlagsLocal::s_noSkipStack.push_back((GameFlags & Flag::kNoFastForward) ? 1 : 0);
    GameFlags |= Flag::kNoFastForward;
}

void PopNoSkipFlag() {
    if (GameFlagsLocal::s_noSkipStack.empty()) {
        std::fprintf(stderr, "Game::PopNoSkipFlag: the saved-bit stack is empty; bit 0x40 is left as it is\n");
        return;
    }
    GameFlagsLocal::SetBit(Flag::kNoFastForward, GameFlagsLocal::s_noSkipStack.back() != 0);
    GameFlagsLocal::s_noSkipStack.pop_back();
}

std::size_t NoSkipDepth() { return GameFlagsLocal::s_noSkipStack.size(); }

// For example, 0x102 gives time unit 2 and divisor 1, while 3 gives time unit 1 and divisor 3.
void SetSceneSpeed(std::int32_t value) {
    SceneSpeed = value;
    QX3D::AnimeModel::SetTimeUnit((value & 0x100) ? static_cast<std::uint32_t>(value & 0xFF) : 1u);
}

std::int32_t GetSceneSpeedDivisor() { return (SceneSpeed & 0x100) ? 1 : SceneSpeed; }

} // namespace Game
