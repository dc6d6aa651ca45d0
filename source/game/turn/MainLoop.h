// The turn cycle: the board mode's first behaviour, which plays a whole board game. It brings the
// players onto the board, then plays the turn of each player in order (set-up, the checks before
// the turn, the online barrier, the turn-start message, the command menu, the square dispatch, the
// hand-back and the end-of-game check), autosaves before each turn from the second on, and after
// the last player of a day runs the day and week end: village income, savings interest, the weekly
// ranking and the planned end. It ends with the ending or with the return to the title.
//
// Every step that spans frames is a coroutine made through the makers of game/turn/TurnSteps.h and
// started on the loop's own stack; the loop yields until it has finished.
#pragma once

#include "framework/text/CStringBase.h"
#include "game/script/GameBehaviour.h"
#include "net/Coroutine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork
namespace net {
class QXMatching;
QXMatching& QXMatchingInstance();
} // namespace net

namespace Game {

class MainLoop : public GameBehaviour {
public:
    // The end code that leaves the game for the title (the command menu's outcome).
    static constexpr std::int32_t kQuitToTitle = std::numeric_limits<std::int32_t>::max();
    // Online message kinds of the hand-back: a player's request to return to human control (one
    // byte), and the signal that ends a turn's hand-back.
    static constexpr std::int32_t kReturnHumanKind = 10;
    static constexpr std::int32_t kHandBackEndKind = 11;
    // The button that asks for human control again.
    static constexpr std::uint32_t kReturnHumanButton = 0x8000;
    // Hint texts: the invitation and the confirmation.
    static constexpr std::int32_t kHintText = 2727;
    static constexpr std::int32_t kHintConfirmedText = 2728;

    static std::shared_ptr<MainLoop> Create();
    // The turn cycle while one exists, else null.
    static MainLoop* Current();

    MainLoop();
    ~MainLoop() override;
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The hand-back after a turn: online, the acting player's machine sends the end signal once
    // every earlier send has left, and every other machine waits for it and takes the request of
    // return to human control that came before it. Both kinds are accepted only from the acting
    // player's machine; any other sender breaks the protocol and loses the connection. Runs on the
    // behaviour's stack; true while it runs. False at once offline or for a player of no machine.
    static bool SyncReturnHuman(const net::BehaviourPtr& behaviour, GameWork::PlayerParam& acting,
                                net::QXMatching& matching = net::QXMatchingInstance());

    // The hint drawer, once per displayed frame: while the command menu of a human handed to the
    // computer is open, it reads the return button and shows the hint.
    void DrawHint();

    // Online, at the start of the loop: achievement 34 (this machine owns the room) or 35 (a member)
    // for a new game, 36 for a loaded one; only when a player of this machine takes part.
    static void GrantStartAchievements();
    // At the end of the game, for winner row w: the ending achievement of a completed story, then,
    // unless w was ever computer-controlled, those of the winner's character, the difficulty, the
    // length, the money and net worth, and of the lead over second place.
    void GrantEndAchievements(int w);

    std::int32_t EndCode() const { return m_endCode; }
    bool EndingB() const { return m_endingB != 0; }
    int WinnerRow() const { return m_winnerRow; }
    int HintPlayer() const { return m_hintPlayer; }
    bool Started() const { return m_started != 0; }
    // The hint text the drawer showed last frame (0 the invitation, 1 the confirmation), -1 none.
    int ShownHint() const { return m_shownHint; }

private:
    friend class CoEnding;

    enum Step : int {
        kOpening = 0,
        kOpeningPlayerIn,
        kOpeningFrame,
        kOpeningHide,
        kOpeningBoard,
        kBetweenTurns,
        kWeekStart,
        kWeekEvent34,
        kTurnStart,
        kTurnAfterSave,
        kChecks,
        kCheckBoss,
        kCheckEnStatus,
        kCheckEvDevil,
        kTurnMap,
        kTurnBarrier,
        kTurnFinalWeek,
        kTurn,
        kTurnStartMessage,
        kTurnMenu,
        kTurnOutcome,
        kTurnBeforeDispatch,
        kTurnAfterDispatch,
        kTurnFade,
        kAfterTurn,
        kEndCheck,
        kAfterEndCheck,
        kEnding,
        kLeft,
        // The calendar (MainLoopCalendar.cpp).
        kNewDay,
        kNewDayAfterBarrier,
        kClosingEvent,
        kClosingAnswer,
        kClosingSaved,
        kDayStep,
        kWeekEnded,
        kSave,
        kSaveTally,
        kSaveTotal,
        kSaveGame,
        kSaveWritten,
    };

    // One step of the body; true yields (a coroutine was started, or a wait goes on).
    bool TurnStep(const QXFramework::Behaviour::Ptr& self);
    bool CalendarStep(const QXFramework::Behaviour::Ptr& self);
    // Starts a coroutine on the loop's stack and goes on at next when it has ended.
    bool StartAndWait(const std::shared_ptr<Co>& co, Step next);
    // The turn autosave (marker 2) or the final save (marker 3), going on at next.
    void BeginSave(int marker, Step next);
    void TakeActingRecords();
    // The player before the acting one (or that player's controller) operates the pad.
    void HandPadToPreviousPlayer();
    void MarkActingPlayer();
    void BuildHintTexts(int player);

    std::int32_t m_endCode = 0;
    int m_endPlayerIndex = 0;
    GameWork::Param* m_actingParam = nullptr;
    GameWork::PlayerParam* m_actingPlayer = nullptr;
    std::uint8_t m_started = 0;
    int m_hintPlayer = -1;
    std::array<std::string, 4> m_names;
    std::array<std::array<std::unique_ptr<String::CStringBase>, 2>, 4> m_hints;
    std::uint8_t m_endingB = 0;
    std::uint8_t m_finalWeek = 0;
    std::int32_t m_savedController = -1;
    int m_winnerRow = 0;
    int m_frames = 0;
    int m_shownHint = -1;
    int m_saveMarker = 0;
    Step m_afterSave = kTurnAfterSave;
};

} // namespace Game
