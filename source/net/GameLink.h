// What the online layer needs of the game: the game record's players, the game's random state, the
// pad layer, a few game flags, and the way back to the title. The game foundation implements it;
// every operation has a harmless default so that parts not yet connected do nothing.
#pragma once

#include "net/Coroutine.h"

#include <array>
#include <cstdint>

namespace net {

// One pad slot's button words for one frame.
struct PadButtons {
    std::uint32_t hold = 0;
    std::uint32_t trigger = 0;
    std::uint32_t release = 0;
    std::uint32_t repeat = 0;
    bool operator==(const PadButtons&) const = default;
    bool Empty() const { return (hold | trigger | release | repeat) == 0; }
};
static_assert(sizeof(PadButtons) == 16);

using RandomState = std::array<std::uint8_t, 8>;

constexpr int kPadSlots = 9;
constexpr int kNoPad = 5;
// Button-layout and controller kinds: -1 none, 0-7 the known kinds.
constexpr std::int32_t kMinPadKind = -1;
constexpr std::int32_t kMaxPadKind = 7;

// What follows an abandoned online game.
enum class NextMode { Reset, Title };

class IGameLink {
public:
    virtual ~IGameLink() = default;

    // The game record.
    virtual int PlayerCount() const { return 0; }
    virtual std::uint64_t NetPlayerId(int player) const { return 0; }
    virtual int PadSlot(int player) const { return -1; }
    virtual int Com(int player) const { return 0; }
    virtual void SetCom(int player, int com) {}
    // Entry 28 of the player's status: 1 while the player is steered like a computer player.
    virtual int AutoControlled(int player) const { return 0; }
    virtual int CurrentPlayer() const { return 0; }
    virtual void SetCurrentPlayer(int player) {}
    virtual bool AutoInput() const { return false; }
    virtual void SetAutoInput(bool on) {}
    virtual void SetDepartureMark(int player, int mark) {}
    virtual int DepartureMark(int player) const { return 0; }

    // The game's random generator: {state word, call counter}. By default the process-wide
    // CRandom, when there is one.
    virtual RandomState GetRandomState() const;
    virtual void SetRandomState(const RandomState& state);

    // The pad layer.
    virtual PadButtons GetButtons(int slot) const { return {}; }
    virtual void SetButtons(int slot, const PadButtons& buttons) {}
    virtual std::int32_t GetStyle(int slot) const { return -1; }
    virtual void SetStyle(int slot, std::int32_t style) {}
    virtual std::int32_t GetButtonLayoutType(int slot) const { return -1; }
    virtual std::int32_t GetControllerType(int slot) const { return -1; }
    // Clears the slot's pad record and sets its controller kind.
    virtual void ResetPadRecord(int slot, std::int32_t kind) {}
    virtual int InputMode() const { return 0; }
    virtual void SetInputMode(int mode) {}
    // 3 while the players share one input.
    virtual int InputState() const { return 0; }
    virtual void PushTarget() {}
    virtual void PopTarget() {}
    virtual void SetTarget(int pad, bool com) {}
    virtual int TargetPad() const { return kNoPad; }
    virtual bool TargetIsCom() const { return false; }

    // Modes and flags.
    virtual bool InBoardGame() const { return false; }
    virtual void SetBarrierActive(bool active) {}
    // Game flag 0x40 (no fast-forward): saved and set, then restored.
    virtual void PushNoFastForward() {}
    virtual void PopNoFastForward() {}
    virtual void SetNoFastForward() {}
    // The turn icon's waiting marks of this machine's players.
    virtual void SetWaitMarks(bool waiting) {}
    virtual void MarkOperator(int player) {}
    virtual void ShowConnecting(bool shown) {}

    // Abandoning an online game.
    virtual void JoinWorkers() {}
    // Every behaviour of the mode except its main one stands still from now on.
    virtual void FreezeOtherBehaviours() {}
    virtual void ClearComKeyQueue() {}
    // Closes an open message, then shows the message of the text id and waits for the key; returns
    // the coroutine that does it, or nullptr when nothing is shown.
    virtual std::shared_ptr<Coroutine> ShowAbandonMessage(int textId) { return nullptr; }
    // Clears the setup-restart marker and the autosave slot.
    virtual void ForgetSetup() {}
    virtual void LeaveGame(NextMode next) {}
};

} // namespace net
