// The controller assignment: every player who sits at this machine gets a column with a panel and
// the player's name, is asked in turn to hold the two claim buttons together on the controller the
// player will use, and at the end everybody confirms. Only the confirmed assignment is written into
// the players' records ("pad_slot"); a change of the connected controllers while the screen runs
// moves the players whose pad is gone to the first connected one and starts the assignment again.
//
// Modes: 0 a game on this machine (computer players show their computer mark), 1 from the options
// (asks first whether to change at all, shows the character marks, cancel on the first asked row
// leaves without change, the acting player's pad drives input afterwards), 2 the local players of
// a group game (computer players are not listed, no player-number plates).
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/TEventHandler.h"
#include "framework/text/CStringBase.h"
#include "game/script/Maker.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXFramework {
class Main;
}

namespace Game {

class CoPadSelect : public QXFramework::Behaviour::Co {
public:
    using Co = QXFramework::Behaviour::Co;

    // One listed player.
    struct Member {
        // Index into the game record's player vector.
        std::uint32_t player = 0;
        // "\h" and the player's name.
        std::unique_ptr<String::CStringBase> label;
        // The assigned pad slot 0-4 (4 the keyboard), -1 none.
        int pad = -1;
    };

    // PollPadClaim's answers besides a claimed slot.
    static constexpr int kNoClaim = -1;
    static constexpr int kPadsChanged = -2;
    static constexpr int kCancelled = -3;

    explicit CoPadSelect(int mode);
    ~CoPadSelect() override;

    // Makes the screen with mode: the rows and the snapshot of the connected controllers.
    static std::shared_ptr<CoPadSelect> MakeShared(int mode);
    // Makes the screen (through maker) and pushes it on behaviour's stack; the caller yields until it
    // has ended.
    static std::shared_ptr<Co> Start(QXFramework::Behaviour& behaviour, int mode);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // The controller kind of every connected slot, in slot order.
    void SnapshotPadStyles();
    // The slot whose two claim buttons are held together (the lowest such slot), kCancelled when a
    // slot pressed cancel first, kPadsChanged when the connected controllers differ from the
    // snapshot, else kNoClaim.
    int PollPadClaim();
    // Clears the pad of every row but those of computer players that have no pad.
    void ClearAssignments(QXFramework::Behaviour& behaviour);
    // The row's pad icon (the "no controller" glyph when pad < 0) and its pad-number mark.
    void ShowPadIcon(QXFramework::Behaviour& behaviour, int row, int pad);
    void DrawMemberNames(QXFramework::Main& main);
    // Draw-hook slot 0: lets the pad icons of computer players that have a pad blink with their
    // computer mark.
    void BlinkComputerPads(QXFramework::Behaviour& behaviour);

    int GetMode() const { return m_mode; }
    const std::vector<Member>& GetRows() const { return m_rows; }
    int GetCurrentRow() const { return m_current; }
    int GetBlinkCounter() const { return m_blink; }
    const std::vector<int>& GetPadStyles() const { return m_styles; }
    // True while the screen waits for a row's claim.
    bool IsChoosing() const { return m_resume == kPoll; }
    // True while the final question is asked.
    bool IsConfirming() const { return m_resume == kConfirmed; }

    // What Start pushes; tests put a scripted screen in its place.
    static Game::Maker<std::shared_ptr<Co>(int mode)> maker;

    // Object ids of the screen (per row r: id + r).
    static constexpr int kCharacterMark = 242;
    static constexpr int kNumberPlate = 246;
    static constexpr int kPadNumber = 250;
    static constexpr int kPadIcon = 254;
    static constexpr int kCursor = 258;
    static constexpr int kPanel = 259;

private:
    enum Resume : int {
        kBegin = 0,
        kTitleShown,
        kFrameShown,
        kMessageOpen,
        kChangeTyped,
        kChangeAnswered,
        kLoop,
        kPrompted,
        kPoll,
        kRelease,
        kConfirmTyped,
        kConfirmed,
        kEnd,
        kClosedTitle,
        kClosedFrame,
        kClosedMessage,
    };

    bool IsComputer(int row) const;
    int PlayerPad(int row) const;
    bool ComputerWithPad(int row) const;
    void RestartAssignment(QXFramework::Behaviour& behaviour);
    bool Then(bool pushed, int next);

    std::weak_ptr<CoPadSelect> m_self;
    int m_mode;
    int m_spriteBase = 0;
    Utility::TEventHandler<QXFramework::Main> m_namesHook;
    QXFramework::Main* m_hookedMain = nullptr;
    std::vector<Member> m_rows;
    QXFramework::Behaviour::DrawHookFunction m_savedHook0;
    QXFramework::Behaviour::DrawHookFunction m_savedHook1;
    bool m_hooksSaved = false;
    int m_blink = 0;
    int m_cursorRow = -1;
    int m_current = 0;
    int m_claimed = kNoClaim;
    bool m_active = false;
    std::vector<int> m_styles;
    int m_savedInputMode = 0;
};

} // namespace Game
