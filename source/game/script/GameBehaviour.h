// The base of every script that runs on the board: the turn cycle, the roulette, the world map,
// events, shops, villages, the devil and the title scripts. It adds to the framework's behaviour the
// board's HUD windows with their hooks, the key-wait settings of the window slots, and the board
// services, each group in its own source file.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "game/board/BoxWindow.h"
#include "game/board/StatusWindow.h"
#include "game/board/WeekWindow.h"
#include "game/mode/GameFlags.h"
#include "kernel/memory/QXAllocator.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class Atlas;
class CoBattleIn;
class CoCommandKeyWait;
class CoCheckTrap;
class CoCursorMove;
class CoFileIO;
class CoNameIn;
class CoNameTrick;
class CoPlFadeIn;
class CoRoulette;
struct ReadMapRequest;

class GameBehaviour : public QXFramework::Behaviour {
public:
    using Ptr = std::shared_ptr<GameBehaviour>;
    using Hook = Utility::TEventHandler<QXFramework::Main>;

    struct KeyWaitSetting {
        int flags = 0;
        int value = 0;
    };

    GameBehaviour();
    ~GameBehaviour() override;

    // ---- The board coroutines' three starting forms ----
    // Makes a coroutine through the program allocator.
    template <class C, class... Args> static std::shared_ptr<C> MakeCo(Args&&... args) {
        return std::allocate_shared<C>(QX::Allocator<C>(), std::forward<Args>(args)...);
    }
    // Start: pushed on this behaviour's stack; its first step runs on the next pass. Returns true
    // (something was pushed).
    bool StartCo(const std::shared_ptr<Co>& co) {
        GetCoroutines().Start(co);
        return true;
    }
    // Call: pushed and its first step run at once; true while it still runs. Throws
    // std::bad_weak_ptr when the behaviour is not owned by a shared pointer.
    bool CallCo(const std::shared_ptr<Co>& co) { return GetCoroutines().Call(co, shared_from_this()); }
    // Handle: like start, and the coroutine is handed back to the caller.
    template <class C> std::shared_ptr<C> HandleCo(const std::shared_ptr<C>& co) {
        GetCoroutines().Start(co);
        return co;
    }

    // ---- The HUD (board behaviour base) ----
    // Rebuilds the status and (unless on map 6) week windows from the game record, opens them and
    // registers their hooks; the caller waits until both are open, or until a closing started
    // meanwhile has replaced the opening.
    bool BasicsWinAlloc();
    // Closes them; the caller waits until both are closed and the hooks are removed. An opening
    // started meanwhile replaces the closing: its wait ends and the hooks stay.
    bool BasicsWinFree();

    StatusWindow statusWindow;
    WeekWindow weekWindow;
    BoxWindow boxWindow;
    // Steps the two HUD window movers (per pass), draws the two HUD windows, draws the box window.
    Hook windowMoveHook;
    Hook windowDrawHook;
    Hook boxDrawHook;
    // Per window slot, the settings a key wait on that slot uses.
    std::array<KeyWaitSetting, 21> keyWaitSettings{};

    // ---- Fighter, money and treasure services ----
    // Free functions of the Game namespace: game/script/FighterServices.h.

    // ---- Message and yes/no services ----
    using TextArgs = std::vector<QXFramework::String_Arg>;
    // Shows a text in the message window and waits by the flags (Game::CoMessageWait): the mode in
    // the low four bits (0 open, type, close; 1 open, type; 2 type, close; 3 clear, type; 4 clear,
    // type, close), 0x20 a key wait after the text, 0x40 a yes/no question (Game::YesNoResult),
    // 0x80 the whole text at once. The window focus is saved, cleared and restored at the end.
    // layout goes to the window's text output. All five push their coroutine and return true.
    bool MessageWaitString(std::string_view text, unsigned flags, const TextArgs& args = {}, int layout = 0);
    // The same with the text of a text id in the current language.
    bool MessageWait(TextID id, unsigned flags, const TextArgs& args = {}, int layout = 0);
    // The closing page of a money announcement (text 2463, mode 2).
    bool MessageWaitFundsEnd();
    // A message with a face portrait (Game::CoMessageFace): flags (mode 0-5, 0x20), face number,
    // look (animation row, voice bits 0x20 and 0x40, still 0x80). The focus is left as it is.
    bool MessageFaceString(std::string_view text, int flags, int face, int look, const TextArgs& args = {});
    bool MessageFace(TextID id, int flags, int face, int look, const TextArgs& args = {});
    // Opens a yes/no choice in the message window and waits for the answer; a computer acting
    // player answers after 40 undecided passes. False, nothing started, without a message window.
    bool CheckYesNo(int defaultChoice);

    // ---- Player status and damage display ----
    // Puts status type on fighter and shows it by display mode: 0 the piece's pose, the status
    // marks and the line, 1 the line only, any other mode nothing.
    bool PlSetStatus(int fighter, int type, int mode);
    std::shared_ptr<Co> PlSetStatusHandle(int fighter, int type, int mode);
    // Waits until an animation object has ended: Main's object id when mainOwned, else the id of
    // this behaviour's own object.
    bool AnimeWait(int id, bool mainOwned);
    std::shared_ptr<Co> AnimeWaitHandle(int id, bool mainOwned);
    // EntryStatusObject, DevilDeath, DispDamage and PlayerDamage are among the coroutine starters.

    // ---- Board map services (game/script/GameBehaviourMap.cpp) ----
    // Loads or keeps board map `map` (0 the current season's board; Game::LoadedMapId becomes
    // map). The behaviour's own objects go; a different map leaves Main with its objects before the
    // new one is installed. A script that is not the map's owner puts the map's sprite layers after
    // the first 8 entries of its sprite list. With a request the files are read on a "ReadMap"
    // thread and ReadMapWait installs the map.
    void ReadMap(int map, ReadMapRequest* request = nullptr);
    // True while the loader thread runs; then installs the map and the layers and returns false.
    bool ReadMapWait(ReadMapRequest& request);
    // Scrolls the board so that the square is at the view's reference point, takes the loaded map's
    // width into Game::DirectionTable and shows the map's objects.
    void SetMapPosition(int column, int row);
    // Hides Main's objects but this behaviour's current one when keep is 0; then sets every piece's
    // look (SetPlayerPieceState).
    void HideFieldObjects(int keep);
    // The look of a player's piece: the rock look (palette bank 3) while the player is turned into
    // a rock (status 18) in days 0-6, the ordinary look otherwise.
    void SetPlayerPieceState(int player);
    // Moves player's piece and its eight status icons by (dx, dy) and gives the move to the
    // companions that follow it, each 4 frames behind the one before.
    void MovePieceBy(int player, int dx, int dy);
    // Darkens the field to -150 per channel over frames when it is not darkened (true: a flash was
    // started); FieldBrighten brings a fully darkened field back and shows the clouds again.
    bool FieldDarken(int frames);
    bool FieldBrighten(int frames);
    // Rocks other than the acting player's own block the roads beside them: a rock on the acting
    // player's square makes them one-way roads leading away from it, any other closes them.
    // RestoreRockBlocks writes the roads back.
    void ApplyRockBlocks();
    void RestoreRockBlocks();
    // Game::CurrentSquareKind from the square under the current player.
    void UpdateCurrentSquareKind();
    // The same for the square under fighter (a player, or an enemy record from 4 on).
    void UpdateSquareKindUnder(int fighter);
    // Scrolls the board view to square (column, row) at the board's scroll speed; the caller waits.
    void ScrollBGToSquare(int column, int row);
    // The destination search from the acting fighter's square over the loaded map (start direction
    // -1 or 0-3, steps, mode 0-2); the result is in Game::DestCount and Game::DestList. The search
    // ends within the call: false.
    bool GoPlace(int startDirection, int steps, int mode);
    // Clears the dead monsters and the boss slots 55-58 nobody present stands with, and sets every
    // player's `battle` mark: 1 when a present player shares its square with an opponent. The
    // excluded player (-1 none) is met by nobody and gets no mark. Keeps the current player.
    // (game/script/GameBehaviourBattleMarks.cpp)
    static void UpdateBattleMarks(int excluded);

    // ---- Automatic key input and selection-window registry ----
    // The queue and the automatic-input flag: game/mode/CpuKeys.h.
    // Prepares the list window of a slot for a key wait: the slot's keyWaitSettings = {flags, value};
    // a VariousWindow gets its cursor bar over rows rows of width squares from square (col, row),
    // with the style bits 0x1C and the repeat bit 0x80 of flags. Online, the window takes its input
    // from the wait. Returns the slot, 0 when it holds neither kind of list window.
    int SelWinAlloc(int slot, int col, int row, int width, int rows, int flags, int value);
    // SelWinAlloc with value 0 whose VariousWindow also ends the wait on a new press of the switch
    // button 0x80 (code 8); with flag 0x4 also on the page buttons 0x100 and 0x200, repeating with
    // sound 56 (codes 4 and 5).
    int SelWinAllocSwitch(int slot, int col, int row, int width, int rows, int flags);
    // For a SelectWindow only: keyWaitSettings = {value, 0}; returns the slot, else 0.
    int SelWinSetValue(int slot, int col, int row, int width, int rows, int flags, int value);
    // Gives the money window of slot 4 the focus and its maximum amount; returns 4, 0 without one.
    int MoneyWinAlloc(int amount);
    // SelWinAlloc for slot 6 with the cursor bar from the window's corner; returns 6, or 0.
    int SelWinAllocPlain(int slot, int col, int row, int width, int rows, int flags, int value);
    // Hides the cursor bar of a slot's VariousWindow.
    static void SelWinFree(int slot);
    // Ends the amount entry of a slot's MoneyWindow.
    static void MoneyWinFree(int slot);
    // The cursor of a slot's SelectWindow or VariousWindow, 0 for other slots.
    static int GetSelCursor(int slot);
    // Moves the cursor of a slot's SelectWindow (the last entry at most), keeping it in view.
    static void SetSelCursor(int slot, int index);

    // ---- Key-wait selection ----
    // The results: Game::GetKeyWaitResult and Game::GetMoneyKeyWaitResult (game/script/KeyWait.h).
    // Waits on the list window of slot with the cursor at cursor, with the slot's keyWaitSettings.
    std::shared_ptr<CoCommandKeyWait> CommandKeyWait(int slot, int cursor);
    // The same; the window writes its cursor into *cursor as it moves (a SelectWindow keeps its own
    // cursor, a VariousWindow starts at *cursor).
    std::shared_ptr<CoCommandKeyWait> CommandKeyWaitRef(int slot, int* cursor);
    // For a SelectWindow: its cursor goes to *cursor and its first shown row to *firstRow.
    std::shared_ptr<CoCommandKeyWait> CommandKeyWaitRefs(int slot, int* cursor, int* firstRow);
    // The wait itself, pushed on this behaviour's stack and handed back; flags are the key-wait flags
    // (0x1: open the window with openArg first).
    std::shared_ptr<CoCommandKeyWait> StartCommandKeyWait(int slot, int flags, int openArg);
    // The row a computer player's next list wait walks to and decides.
    static void SetCpuChoice(int index);
    // Lets the player enter an amount into *amount in the money window of slot, digit by digit,
    // and waits (start form: true, the wait was pushed).
    bool MoneyKeyWait(int slot, int* amount);

    // ---- Coroutine starters ----
    // Each starts its board coroutine on this behaviour's stack in one of the three forms: start
    // (true: pushed, the caller yields until its stack is empty again), call (the first step runs
    // at once; true while it still runs) or handle (pushed, and handed back). The coroutines are
    // made through the replaceable makers of game/script/CoMakers.h.
    bool PlChkDeath(int target, int damageResult);
    bool PlChkPrize(int winner, int defeated, int pay);
    bool DispDamage(int value);
    bool EntryStatusObject(int player);
    bool PlayerDamage(int target, int attacker, int mode);
    // Only for the devil (`flg` bit 0x4) when dead (status 0 not 0); false, nothing started, else.
    bool DevilDeath(int player);
    bool ReadOverlay(int map);
    bool PlFadeIn(int mode);
    std::shared_ptr<CoPlFadeIn> PlFadeInHandle(int mode);
    bool CursorMove(int a, int b, int c, int d);
    std::shared_ptr<CoCursorMove> CursorMoveHandle(int a, int b, int c, int d);
    // One step of the acting player's piece in the direction of Game::StepButtons (nothing, false,
    // when it is 0): remaining squares with this one, the previous step's direction, back.
    bool PlMvOne(int remaining, int previousDirection, int back);
    // Free name entry from initial (Game::CoNameIn), handed back; the caller yields until it ends
    // and reads CoNameIn::Result and CoNameIn::ResultName. Its automatic-entry interval is 4 frames
    // at speed setting 0x101, else twice the fast-mode factor.
    std::shared_ptr<CoNameIn> NameIn(const std::string& initial);
    // Joke-name renaming (Game::CoNameTrick), offering four names when ask is set, handed back; the
    // caller yields until it ends and reads Game::NameTrickChosen and Game::NameTrickName.
    std::shared_ptr<CoNameTrick> NameTrick(bool ask);
    bool FileIO(int mode);
    std::shared_ptr<CoFileIO> FileIOHandle(int mode);
    bool BattleIn(int kind);
    std::shared_ptr<CoBattleIn> BattleInHandle(int kind);
    bool HellAnm(int value);
    bool BossIn(int entrance);
    bool StartRoulette(int wheels, int style);
    std::shared_ptr<CoRoulette> StartRouletteHandle(int wheels, int style);
    std::shared_ptr<CoCheckTrap> CheckTrapHandle();
    // The treasure boxes: the box window is drawn (boxDrawHook in Main's list) while the box
    // sequence runs and until the window is no longer active afterwards.
    bool BoxItem();
    bool BoxMagic();
    bool BoxRed();
    bool BoxMoney();
    // The special box sequence alone, without the draw hook.
    bool BoxSpecial();
    std::shared_ptr<BoxWindow::CoGirlsGetItem> GirlsGetItem();
    std::shared_ptr<BoxWindow::CoGirlsGetMagic> GirlsGetMagic();
    // The world map: a Game::Atlas behaviour joins this behaviour's Main until its script ends.
    bool Atlas();
    // Runs board event n through the event manager (12 chooses a landing event, 34 a weekly one)
    // in the call form: true while it runs. The caller then reads Event::Work.lastFollowUp.
    bool RunEvent(int n);

private:
    void StepHudMovers();
    void DrawHud();
    // Set while windowMoveHook and windowDrawHook are in Main's lists.
    QXFramework::Main* m_hudMain = nullptr;
    // Counts the HUD's openings and closings: the wait of one that a later one has replaced ends.
    unsigned m_hudRequest = 0;
};

// Coroutine bases of the flag effects that a board coroutine has while it lives.
// Sets bit 0x20 (waiting for input) and restores it when the coroutine goes.
class SetsFlag20 {
public:
    SetsFlag20() { PushFlag20(false); }
    ~SetsFlag20() { PopFlag20(); }
    SetsFlag20(const SetsFlag20&) = delete;
    SetsFlag20& operator=(const SetsFlag20&) = delete;
};
// Clears bit 0x20 (a presentation plays) and restores it when the coroutine goes.
class ClearsFlag20 {
public:
    ClearsFlag20() { PushFlag20(true); }
    ~ClearsFlag20() { PopFlag20(); }
    ClearsFlag20(const ClearsFlag20&) = delete;
    ClearsFlag20& operator=(const ClearsFlag20&) = delete;
};
// Offline only: sets bit 0x40 (no fast-forward) until EndNoSkip or the coroutine goes.
class NoSkipOffline {
public:
    NoSkipOffline();
    ~NoSkipOffline() { EndNoSkip(); }
    NoSkipOffline(const NoSkipOffline&) = delete;
    NoSkipOffline& operator=(const NoSkipOffline&) = delete;
    void EndNoSkip();
    // The depth of bit 0x40's stack after the push; 0 when nothing was pushed (online).
    std::size_t NoSkipStackDepth() const { return m_depth; }

private:
    std::size_t m_depth = 0;
};

} // namespace Game
