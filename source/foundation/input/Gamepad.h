// Gamepad: the per-player logical buttons over the kernel pads, through which every menu, board
// scene, battle and event reads input. Once per frame it copies the button words of the four pad
// records and the keyboard into its slots, masks them, and answers which buttons went down on the
// pad that is to act now. Slot 5 is the virtual pad of computer-controlled players; slots 6-8 are
// further slots cleared every frame.
#pragma once

#include "foundation/core/Singleton.h"

#include <array>
#include <cstdint>
#include <deque>

class Gamepad : public Utility::Singleton<Gamepad> {
public:
    struct Words {
        std::uint32_t hold = 0, trigger = 0, release = 0, repeat = 0;
        std::uint32_t Get(int kind) const;
    };
    static constexpr int kSlots = 9;
    static constexpr std::uint32_t kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;

    void Update();
    void ClearWords(bool all);
    void SetInputMode(int mode) { m_inputMode = mode; }
    int GetInputMode() const { return m_inputMode; }
    void SetTarget(int pad, bool flag);
    void PushTarget();
    int PopTarget();
    int GetTargetPad() const { return m_targetPad; }
    // Whether the target acts as a computer player (input mode 0 then reads pad slot 5).
    bool IsTargetComputer() const { return m_targetFlag; }
    void SetTriggerMask(std::uint32_t mask);
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // Told by the mode switch whether the current mode is the board game: there, a merged read of
    // all pads takes only the acting player's.
    void SetBoardGameRunning(bool running) { m_boardGame = running; }
    void SetListen(int slot, bool listen);
    void ClearListen();

    int GetActivePad() const;
    std::uint32_t GetAllPadsButtons(int kind) const;
    std::uint32_t GetHold() const { return Read(0); }
    std::uint32_t GetTrigger() const { return Read(1); }
    std::uint32_t GetRepeat() const { return Read(3); }
    std::uint32_t GetHoldMerged(bool merge) const;
    std::uint32_t GetTriggerMerged() const;
    bool IsTrigger(std::uint32_t mask) const { return (GetTrigger() & mask) != 0; }
    bool IsRepeat(std::uint32_t mask) const { return (GetRepeat() & mask) != 0; }
    bool IsDecide() const;
    bool IsCancel() const;
    bool CursorUp() const { return Cursor(0x1, true); }
    bool CursorDown() const { return Cursor(0x2, true); }
    bool CursorSide4() const { return Cursor(0x4, true); }
    bool CursorSide8() const { return Cursor(0x8, true); }
    bool RepeatUp() const { return Cursor(0x1, false); }
    bool RepeatDown() const { return Cursor(0x2, false); }
    bool RepeatSide4() const { return Cursor(0x4, false); }
    bool RepeatSide8() const { return Cursor(0x8, false); }

    static std::uint32_t MergeStickIntoDpad(std::uint32_t word);
    bool IsPadConnected(int slot) const;
    int CountConnectedPads() const;
    int GetFirstConnectedPad() const;
    int GetControllerType(int slot) const;
    int GetButtonLayoutType(int slot) const;

    // The slot words (online synchronisation and computer players write them).
    Words& Slot(int slot) { return m_slots[static_cast<std::size_t>(slot)]; }
    const Words& Slot(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
    // The frame loop sets slots 0-4 aside before online synchronisation and puts them back after.
    void SaveWords();
    void RestoreWords();
    // A slot's words as set aside this frame, before online synchronisation replaced them: what
    // the local player's hand holds (slots 0-4).
    const Words& SavedSlot(int slot) const { return m_saved[static_cast<std::size_t>(slot)]; }

private:
    std::uint32_t Read(int kind) const;
    bool Cursor(std::uint32_t bit, bool sound) const;
    static void PlaySE(std::uint32_t effect);

    bool m_enabled = true;
    bool m_boardGame = false;
    int m_targetPad = 0;
    bool m_targetFlag = false;
    std::deque<std::pair<bool, int>> m_targetStack;
    std::array<Words, kSlots> m_slots{};
    int m_inputMode = 0;
    std::uint32_t m_holdMask = 0xFFFFFFFF;
    std::uint32_t m_triggerMask = 0xFFFFFFFF;
    std::array<bool, 5> m_listen{};
    std::array<int, 3> m_extraKinds{-1, -1, -1};
    std::array<Words, 5> m_saved{};
};

Gamepad& GamepadInstance();
