/*
 * Walks the acting player's piece along a roll, or hands the roll to the computer's step when
 * input is automatic. operator() is a state machine: a case stores the next state before a call
 * that may need waiting, then returns true to wait or continues at once. A manual pass
 * synchronises input, offers the board view, data screens, automatic walk and map in that order,
 * and then tries one step. remaining, stepIndex and path change together, which is what lets a
 * step be taken back. Once the pad is started, the walk leaves through kEnd, which closes the
 * windows and stops it.
 */
#include "game/walk/CoPlMove.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/MenuSteps.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/DirectionTable.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "game/walk/WalkWords.h"
#include "framework/display/S2DObject.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <cstdio>

namespace Game {

namespace CoPlMoveLocal {

// The switch also uses kStart and kFinished, which are declared outside this enum. A state added
// here must not share their values: kStart would be a duplicate case, and a state equal to
// kFinished would look like a finished walk.
enum Resume : int {
    kCpuDone = 1,
    kLoop,
    kHelpOpen,
    kPass,
    kSync,
    kRead,
    kClose9,
    kClose8,
    kLook,
    kLookOpen,
    kLookCursor,
    kLookClose,
    kData,
    kDataFrame,
    kDataAlloc,
    kDataScreen,
    kDataFree,
    kAuto,
    kAutoOpen,
    kAutoCursor,
    kAutoDone,
    kAutoClosed,
    kMap,
    kMapFrame,
    kMapAtlas,
    kMapBack,
    kMapSprites,
    kMapFade,
    kStep,
    kStepped,
    kCounted,
    kAfterStep,
    kAsk,
    kAnswer,
    kReopened,
    kEnd,
    kEnd9,
    kEndPad,
    kDamage,
    kFlashWait,
    kDamageShown,
};

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kAutoButton = 0x40, kDataButton = 0x80;
// kMapButtons holds two bits and kMap tests for any overlap, so either button opens the map.
constexpr std::uint32_t kMapButtons = 0xc000, kFastForward = 0x200;
constexpr int kSeDecide = 57;
constexpr int kStatusSwamp = 8;
constexpr int kSwampPoison = 16;
// Both frame counts feed a "frames-- > 0" test that returns true while it holds: 32 gives 32
// waits, and the following call goes on.
constexpr int kFadeFrames = 32;
constexpr int kFlashFrames = 16;
constexpr int kOpenStyle = 3;
// The "spaces left" window stands at the screen's bottom and leaves by that edge: going out at the
// top it would sweep over the button help, which stays open while "Stop here?" is asked.
constexpr int kSpacesCloseStyle = 2;
// The flag marks: sprite 46 + k for flag kind k, held while bit 8 << k of the player's flags is set.
constexpr int kFlagKinds = 4;
constexpr int kFirstFlagMark = 46;
constexpr unsigned kFirstFlagBit = 0x8;

// The Chinese languages give a help window its own width; a text shown in its English stand-in keeps
// the English width.
bool WideLanguage(TextID text) {
    const int language = LayoutLanguage(text, CurrentLanguage);
    return language == 2 || language == 3;
}

// The help of a cursor mode in slot 10: its text and three marks on the rows 0, 48 and 96.
void CursorHelp(GameBehaviour& game, int text, int mark1, int mark2, int mark3) {
    game.WindowCreate(CoPlMove::kCursorHelpSlot, 64, 48, WideLanguage(text) ? 288u : 264u, 192, 0);
    game.WindowTextOutStringId(CoPlMove::kCursorHelpSlot, text, 0, 0, 0.0f, 0.0f);
    game.WindowAddMark(CoPlMove::kCursorHelpSlot, 0, 0, mark1, nullptr);
    game.WindowAddMark(CoPlMove::kCursorHelpSlot, 0, 48, mark2, nullptr);
    game.WindowAddMark(CoPlMove::kCursorHelpSlot, 0, 96, mark3, nullptr);
}

} // namespace CoPlMoveLocal

// Sets the horizontal offset of each held flag's mark to 0 and keeps its vertical one. For k = 0
// the bit is 0x8 and the sprite 46; for k = 3 they are 0x40 and 49. The flags come from the index
// that ResolveCharacterIndex gives, which need not be m_player, so both indexes are range-checked.
void CoPlMove::PutFlagMarksOnThePiece(GameBehaviour& game) const {
    if (m_player < 0 || m_player >= GameWork::GetPlayerCount()) return;
    const int controller = GameWork::ResolveCharacterIndex(m_player, false);
    if (controller < 0 || controller >= GameWork::GetPlayerCount()) return;
    const unsigned flags = GameWork::GetPlayerParam(controller).flg;
    for (int k = 0; k < CoPlMoveLocal::kFlagKinds; ++k) {
        if (!(flags & (CoPlMoveLocal::kFirstFlagBit << k))) continue;
        // The cast yields null when the object is absent or of another type, and that mark is then
        // skipped.
        if (auto mark = std::dynamic_pointer_cast<QXFramework::S2DObject>(game.GetObject(CoPlMoveLocal::kFirstFlagMark + k)))
            mark->SetOffset(0.0f, mark->GetOffsetY());
    }
}

// A negative roll, such as the -1 of a cancelled roulette, becomes 0 squares. The upper limit
// matters because path is indexed by the number of steps taken: with a roll of n the highest entry
// written is n + 2, when the last step is taken back after a No.
CoPlMove::CoPlMove(int roll) : remaining(std::max(roll, 0)) {
    if (remaining > kMaxWalkSquares) {
        std::fprintf(stderr, "Game::CoPlMove: a roll of %d is walked as %d squares\n", remaining,
                     kMaxWalkSquares);
        remaining = kMaxWalkSquares;
    }
    path.fill(-1);
}

// Sets the finished state and returns false, so a case can end the step with a single return.
// Windows and the pad are left as they are, so a case that has opened them must go through kEnd
// first.
bool CoPlMove::Finish() {
    m_resume = kFinished;
    return false;
}

// Starts closing the help window and leaves the rest to kClose8, which closes the spaces window
// and then jumps to the state in next. The result says whether the caller has to wait; on false it
// must continue the loop so that kClose8 still runs.
bool CoPlMove::CloseWindows(GameBehaviour& game, int next) {
    m_afterClose = next;
    m_resume = CoPlMoveLocal::kClose8;
    return game.WindowDisable(kHelpSlot, 0x4001);
}

bool CoPlMove::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<GameBehaviour*>(self.get());
    if (owner == nullptr) return Finish();
    GameBehaviour& game = *owner;
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const net::BehaviourPtr online = net::AsOnline(self);

    // "continue" enters the switch again in the same call, so states with nothing to wait for
    // follow each other without losing a frame.
    for (;;) {
        switch (m_resume) {
        case kStart: {
            m_player = GameWork::World().currentPlayer;
            m_fighter = GetFighterParams(m_player).second;
            // Leaving here needs no clean-up, because neither the pad nor a window has been opened
            // yet.
            if (m_fighter == nullptr) return Finish();
            PutFlagMarksOnThePiece(game);
            stepIndex = 1;
            // Automatic input skips the whole manual part: no pad, no help windows and no swamp
            // damage from this step. cpuLeave receives the full roll, and kCpuDone ends the step
            // once it has finished.
            if (AutoInputFlag != 0) {
                if (remaining == 0) return Finish();
                m_resume = CoPlMoveLocal::kCpuDone;
                if (game.StartCo(MenuSteps::cpuLeave(remaining))) return true;
                continue;
            }
            m_dark = MenuSteps::inTheDark();
            // Entry 1 stands for the starting square. Its -1 means that no direction led there, so
            // the first step has nothing to reverse.
            path[1] = -1;
            walking = true;
            // Set before the start is waited for, so that kEndPad knows there is a pad session to
            // stop.
            m_padStarted = true;
            m_resume = CoPlMoveLocal::kLoop;
            if (pad.Start(online, GameWork::ResolveCharacterIndex(m_player, false), false)) return true;
            continue;
        }
        case CoPlMoveLocal::kCpuDone:
            return Finish();

        // ---- The walk loop, one pass a frame ----
        case CoPlMoveLocal::kLoop:
            m_resume = CoPlMoveLocal::kPass;
            // The looks, data screens and map close this window before they open, so the test is
            // how the walk notices that it must rebuild the help. While the window stays open, the
            // pass goes straight on.
            if (!QXFramework::Behaviour::IsWindowOpen(kHelpSlot)) {
                if (m_dark) {
                    game.WindowCreate(kHelpSlot, 64, 48, 240, 144, 0);
                    game.WindowTextOutStringId(kHelpSlot, 2708, 0, 0, 0.0f, 0.0f);
                    game.WindowAddMark(kHelpSlot, 0, 0, 75, nullptr);
                    game.WindowAddMark(kHelpSlot, 0, 48, 76, nullptr);
                } else {
                    const unsigned width = CoPlMoveLocal::WideLanguage(2705) ? 192u : 240u;
                    game.WindowCreate(kHelpSlot, 64, 48, width, 240, 0);
                    game.WindowTextOutStringId(kHelpSlot, 2705, 0, 0, 0.0f, 0.0f);
                    game.WindowAddMark(kHelpSlot, 0, 0, 72, nullptr);
                    game.WindowAddMark(kHelpSlot, 0, 48, 74, nullptr);
                    game.WindowAddMark(kHelpSlot, 0, 96, 75, nullptr);
                    game.WindowAddMark(kHelpSlot, 0, 144, 76, nullptr);
                }
                m_resume = CoPlMoveLocal::kHelpOpen;
                if (game.WindowEnable(kHelpSlot, CoPlMoveLocal::kOpenStyle)) return true;
            }
            continue;
        case CoPlMoveLocal::kHelpOpen:
            m_resume = CoPlMoveLocal::kPass;
            if (game.WindowEnable(kSpacesSlot, CoPlMoveLocal::kOpenStyle)) return true;
            continue;
        // Returning true here gives each pass of the loop its own frame; without it a pass with no
        // input and nothing to wait for could spin inside one call.
        case CoPlMoveLocal::kPass:
            m_resume = CoPlMoveLocal::kSync;
            return true;
        case CoPlMoveLocal::kSync:
            // Held and triggered buttons are read only after the synchronisation reports that it
            // is done, so both belong to the same pass.
            if (pad.SyncInput()) return true;
            m_resume = CoPlMoveLocal::kRead;
            continue;
        case CoPlMoveLocal::kRead: {
            // Catches a roll of 0, which has opened the help and started the pad but must not try
            // a step.
            if (remaining == 0) {
                m_resume = CoPlMoveLocal::kEnd;
                continue;
            }
            const Gamepad& buttons = GamepadInstance();
            // The stick counts as the direction pad. Fast-forward is masked out because kStep
            // compares held with whole values: cancel plus fast-forward would no longer equal
            // kCancel.
            held = static_cast<int>(Gamepad::MergeStickIntoDpad(buttons.GetHold()) & ~CoPlMoveLocal::kFastForward);
            m_trigger = static_cast<int>(buttons.GetTrigger());
            // In the dark there is nothing to look at and no square to pick.
            if (m_dark) m_trigger &= ~static_cast<int>(CoPlMoveLocal::kDecide | CoPlMoveLocal::kAutoButton);
            m_resume = CoPlMoveLocal::kLook;
            continue;
        }
        case CoPlMoveLocal::kClose8:
            m_resume = m_afterClose;
            if (game.WindowDisable(kSpacesSlot, CoPlMoveLocal::kSpacesCloseStyle)) return true;
            continue;

        // ---- Look around the board ----
        case CoPlMoveLocal::kLook:
            // The states kLook, kData, kAuto and kMap test the same stored m_trigger one after
            // another, so two buttons pressed in one frame open their screens in turn. The step at
            // the end still uses the held value from before those screens.
            if (!(m_trigger & CoPlMoveLocal::kDecide)) {
                m_resume = CoPlMoveLocal::kData;
                continue;
            }
            QXFramework::PlaySE(CoPlMoveLocal::kSeDecide);
            if (CloseWindows(game, CoPlMoveLocal::kLookOpen)) return true;
            continue;
        case CoPlMoveLocal::kLookOpen:
            CoPlMoveLocal::CursorHelp(game, 2706, 72, 76, 73);
            m_resume = CoPlMoveLocal::kLookCursor;
            if (game.WindowEnable(kCursorHelpSlot, CoPlMoveLocal::kOpenStyle)) return true;
            continue;
        case CoPlMoveLocal::kLookCursor:
            m_resume = CoPlMoveLocal::kLookClose;
            if (game.CursorMove(0, 0, 0, 0)) return true;
            continue;
        case CoPlMoveLocal::kLookClose:
            m_resume = CoPlMoveLocal::kData;
            if (game.WindowDisable(kCursorHelpSlot, 0x4003)) return true;
            continue;

        // ---- The data screens ----
        case CoPlMoveLocal::kData:
            if (!(m_trigger & CoPlMoveLocal::kDataButton)) {
                m_resume = CoPlMoveLocal::kAuto;
                continue;
            }
            QXFramework::PlaySE(CoPlMoveLocal::kSeDecide);
            if (CloseWindows(game, CoPlMoveLocal::kDataFrame)) return true;
            continue;
        case CoPlMoveLocal::kDataFrame:
            m_resume = CoPlMoveLocal::kDataAlloc;
            return true;
        // The allocation here is paired with kDataFree; a new way out of the data screen has to
        // pass through that state as well.
        case CoPlMoveLocal::kDataAlloc:
            m_resume = CoPlMoveLocal::kDataScreen;
            if (game.BasicsWinAlloc()) return true;
            continue;
        case CoPlMoveLocal::kDataScreen:
            m_resume = CoPlMoveLocal::kDataFree;
            if (game.StartCo(MenuSteps::dataScreen())) return true;
            continue;
        case CoPlMoveLocal::kDataFree:
            m_resume = CoPlMoveLocal::kAuto;
            if (game.BasicsWinFree()) return true;
            continue;

        // ---- The automatic walk to a square picked with the cursor ----
        case CoPlMoveLocal::kAuto:
            if (!(m_trigger & CoPlMoveLocal::kAutoButton)) {
                m_resume = CoPlMoveLocal::kMap;
                continue;
            }
            QXFramework::PlaySE(CoPlMoveLocal::kSeDecide);
            if (CloseWindows(game, CoPlMoveLocal::kAutoOpen)) return true;
            continue;
        case CoPlMoveLocal::kAutoOpen:
            CoPlMoveLocal::CursorHelp(game, 2707, 72, 74, 73);
            m_resume = CoPlMoveLocal::kAutoCursor;
            if (game.WindowEnable(kCursorHelpSlot, CoPlMoveLocal::kOpenStyle)) return true;
            continue;
        case CoPlMoveLocal::kAutoCursor:
            // The blocks apply only while the cursor picks a square and are restored in the next
            // state whatever the answer, so they never reach the manual steps.
            game.ApplyRockBlocks();
            // Preset so that only a 0 left by this cursor run counts as a completed walk and not
            // one from an earlier run.
            CursorResult = -1;
            m_resume = CoPlMoveLocal::kAutoDone;
            if (game.CursorMove(1, path[static_cast<std::size_t>(stepIndex)], remaining, 0)) return true;
            continue;
        case CoPlMoveLocal::kAutoDone:
            game.RestoreRockBlocks();
            // The automatic walk has used up the roll, so nothing is left to count and kAutoClosed
            // goes to the end without the "Stop here?" question. Any other result keeps remaining,
            // and the manual pass goes on with the map check.
            if (CursorResult == 0) remaining = 0;
            m_resume = CoPlMoveLocal::kAutoClosed;
            if (game.WindowDisable(kCursorHelpSlot, 3)) return true;
            continue;
        case CoPlMoveLocal::kAutoClosed:
            QXFramework::Main::ClearWindow(kCursorHelpSlot);
            m_resume = CursorResult == 0 ? CoPlMoveLocal::kEnd : CoPlMoveLocal::kMap;
            continue;

        // ---- The world map ----
        case CoPlMoveLocal::kMap:
            if (!(m_trigger & CoPlMoveLocal::kMapButtons)) {
                m_resume = CoPlMoveLocal::kStep;
                continue;
            }
            QXFramework::PlaySE(CoPlMoveLocal::kSeDecide);
            if (CloseWindows(game, CoPlMoveLocal::kMapFrame)) return true;
            continue;
        case CoPlMoveLocal::kMapFrame:
            m_resume = CoPlMoveLocal::kMapAtlas;
            return true;
        case CoPlMoveLocal::kMapAtlas:
            m_resume = CoPlMoveLocal::kMapBack;
            if (game.Atlas()) return true;
            continue;
        case CoPlMoveLocal::kMapBack:
            // The world map changed the board: rebuild it around the piece.
            Makers::setPlayerPieceState(game, 0);
            // The position is taken from the fighter's own square, so the view returns to the
            // piece wherever the map was left.
            game.SetMapPosition(static_cast<int>(m_fighter->cx), static_cast<int>(m_fighter->cy));
            MenuSteps::updateBattleMarks(m_player);
            m_resume = CoPlMoveLocal::kMapSprites;
            if (game.StartCo(MenuSteps::initSprite())) return true;
            continue;
        case CoPlMoveLocal::kMapSprites:
            game.FadeIn(CoPlMoveLocal::kFadeFrames);
            frames = CoPlMoveLocal::kFadeFrames;
            m_resume = CoPlMoveLocal::kMapFade;
            continue;
        case CoPlMoveLocal::kMapFade: {
            if (frames-- > 0) return true;
            QXFramework::Main* main = game.GetMain();
            // The draw hook belongs on the turn cycle's behaviour when one is found; otherwise the
            // behaviour running this walk takes it. The same object is passed as the hook's third
            // argument.
            std::shared_ptr<QXFramework::Behaviour> cycle;
            if (main) cycle = FindMainLoop(*main);
            if (!cycle) cycle = self;
            cycle->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), cycle);
            m_resume = CoPlMoveLocal::kStep;
            continue;
        }

        // ---- One step ----
        case CoPlMoveLocal::kStep: {
            back = 0;
            const int last = path[static_cast<std::size_t>(stepIndex)];
            // The pad bit that leads back over the last step, or -1 on the starting square, where
            // the stepIndex tests keep it from being used.
            const int undo = last >= 0 ? DirectionTable[static_cast<std::size_t>(ReverseDirection(last))].bit : -1;
            // Cancel must be held alone to count as a step back; it is turned into the matching
            // direction, so the step code sees an ordinary move. Holding that direction itself has
            // the same effect.
            if (held == static_cast<int>(CoPlMoveLocal::kCancel) && stepIndex != 1) {
                held = undo;
                back = 1;
            } else if (stepIndex != 1 && held == undo) {
                back = 1;
            }
            StepButtons = held;
            m_resume = CoPlMoveLocal::kStepped;
            if (game.PlMvOne(remaining, last, back)) return true;
            continue;
        }
        case CoPlMoveLocal::kStepped: {
            forcedBack = false;
            // With no button passed on there was no step, so a StepResult left from an earlier one
            // must not be counted.
            const int moved = StepButtons == 0 ? -1 : StepResult;
            // Written even for a refused step; the -1 lies beyond stepIndex, so it is overwritten
            // by the next try.
            path[static_cast<std::size_t>(stepIndex + 1)] = moved;
            if (moved < 0) {
                m_resume = CoPlMoveLocal::kLoop;
                // A refusal message closes the count of squares left: it comes back with the walk.
                if (!QXFramework::Behaviour::IsWindowOpen(kSpacesSlot) &&
                    game.WindowEnable(kSpacesSlot, CoPlMoveLocal::kOpenStyle))
                    return true;
                continue;
            }
            const int last = path[static_cast<std::size_t>(stepIndex)];
            // The count follows the direction actually moved, not the back flag. remaining +
            // stepIndex stays at roll + 1: with a roll of 3, two steps give 1 and 3, and stepping
            // back gives 2 and 2. On the starting square last is -1, so any move counts as
            // forward.
            if (last >= 0 && moved == ReverseDirection(last)) {
                ++remaining;
                --stepIndex;
            } else {
                --remaining;
                ++stepIndex;
            }
            // The old number is cleared before the new one is written; after a step back the new
            // number is the higher one.
            game.WindowClear(kSpacesSlot);
            m_resume = CoPlMoveLocal::kCounted;
            if (game.WindowTextOut(kSpacesSlot, GetText(2660), {QXFramework::String_Arg::FromNumber(remaining)},
                                   QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case CoPlMoveLocal::kCounted:
            m_resume = CoPlMoveLocal::kAfterStep;
            return true;
        case CoPlMoveLocal::kAfterStep:
            if (remaining != 0) {
                m_resume = CoPlMoveLocal::kLoop;
                continue;
            }
            // In the dark the walk ends on the last square without asking, so the final step
            // cannot be taken back there.
            if (m_dark) {
                m_resume = CoPlMoveLocal::kEnd;
                continue;
            }
            m_resume = CoPlMoveLocal::kAsk;
            if (game.WindowDisable(kSpacesSlot, CoPlMoveLocal::kSpacesCloseStyle)) return true;
            continue;
        case CoPlMoveLocal::kAsk:
            m_resume = CoPlMoveLocal::kAnswer;
            if (game.MessageWait(2489, 0x40)) return true;
            continue;
        case CoPlMoveLocal::kAnswer:
            if (YesNoResult == 0) {
                m_resume = CoPlMoveLocal::kEnd;
                continue;
            }
            // No: the last step is taken back at once.
            m_resume = CoPlMoveLocal::kReopened;
            if (game.WindowEnable(kSpacesSlot, CoPlMoveLocal::kOpenStyle)) return true;
            continue;
        case CoPlMoveLocal::kReopened:
            // Feeds kStep a cancel press the player did not make. As stepIndex is above 1 after
            // any step, it becomes the reverse of the last direction; if it succeeds, remaining
            // rises from 0 to 1 and the loop carries on.
            held = static_cast<int>(CoPlMoveLocal::kCancel);
            forcedBack = true;
            m_resume = CoPlMoveLocal::kStep;
            continue;

        // ---- End of the walk ----
        case CoPlMoveLocal::kEnd:
            // Cleared before the closing waits, so the walk already counts as over while its
            // windows are leaving.
            walking = false;
            m_resume = CoPlMoveLocal::kEnd9;
            if (game.WindowDisable(kSpacesSlot, 0x4000 | CoPlMoveLocal::kSpacesCloseStyle)) return true;
            continue;
        case CoPlMoveLocal::kEnd9:
            m_resume = CoPlMoveLocal::kEndPad;
            if (game.WindowDisable(kHelpSlot, 0x4001)) return true;
            continue;
        case CoPlMoveLocal::kEndPad:
            // Comes after both windows have closed and before the damage message, so that message
            // runs without the walk's pad session.
            m_resume = CoPlMoveLocal::kDamage;
            if (m_padStarted && pad.Stop(online)) return true;
            continue;
        case CoPlMoveLocal::kDamage:
            // Only a status of exactly 16 costs HP, and the loss equals the fighter's level: at
            // level 8, 30 HP become 22, while 5 HP become 1.
            if (m_fighter->status[CoPlMoveLocal::kStatusSwamp] != CoPlMoveLocal::kSwampPoison) return Finish();
            game.Flash(-100, 255, -100, 0, 8, 8);
            frames = CoPlMoveLocal::kFlashFrames;
            m_resume = CoPlMoveLocal::kFlashWait;
            continue;
        case CoPlMoveLocal::kFlashWait:
            if (frames-- > 0) return true;
            // The swamp's damage at rest leaves at least 1 HP.
            m_fighter->hp = std::max(1, m_fighter->hp - static_cast<int>(m_fighter->lv));
            m_resume = CoPlMoveLocal::kDamageShown;
            if (game.MessageWait(2497, 0x20,
                                 {QXFramework::String_Arg(m_fighter->name),
                                  QXFramework::String_Arg::FromNumber(static_cast<long long>(m_fighter->lv))}))
                return true;
            continue;
        case CoPlMoveLocal::kDamageShown:
            // Resets this player's swamp record once the damage has been shown; the bounds check
            // limits the write to the four player slots 0 to 3.
            if (m_player >= 0 && m_player < 4) SwampRecord[static_cast<std::size_t>(m_player)] = SwampStep{};
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Game
