/*
 * Drives the board cursor: reads the synchronised pad, scrolls the map under the cursor and lets
 * the player choose a square, with mode deciding what an accepted square does. Each pass runs from
 * kLoop through input, decision, cancel, world map and fighter jumps to movement, then back to
 * kLoop. m_resume is set before anything that may wait, so a return of true continues at the right
 * step. BoardCursor holds the cell under the cursor and CursorResult the answer, which callers
 * read once the coroutine has finished. After pad.Start, both regular ways out go through
 * pad.Stop.
 */
#include "game/cursor/CoCursorMove.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/cursor/CursorSteps.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/PieceSceneSteps.h"
#include "game/sprites/CoInitSprite.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/Magic.h"
#include "graphics/board/FieldMap.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>

namespace Game {

// -1 from the start and after a cancel; otherwise 0 after a leave that moved, the selection result
// of mode 2 or the jump destination of mode 3.
std::int32_t CursorResult = -1;
std::int32_t SavedCursorColumn = 0;
std::int32_t SavedCursorRow = 0;
// One number for two kinds of target: 0 to 99 is a fighter index, 100 and up a village, so 103
// means village 3. Other values leave the cursor at its starting square.
std::int32_t CpuChosenTarget = -1;

namespace CoCursorMoveLocal {

enum Resume : int {
    kBegin = 0,
    kCandidates,
    kAutoScrolled,
    kSync,
    kLoop,
    kInput,
    kDecideOpen,
    kSnapping,
    kSnapMove,
    kSnapPause,
    kDecided,
    kInspected,
    kLeft,
    kSelected,
    kJumpChecked,
    kJumpFrame,
    kAsked,
    kReopen,
    kCancelCheck,
    kCancelScrolled,
    kCancelStopped,
    kCancelWait,
    kWorldClosed,
    kWorldBack,
    kWorldSprites,
    kWorldOpened,
    kJumpPrevious,
    kJumpNext,
    kMove,
    kMoveStep,
    kEnd,
    kEndStopped,
};

constexpr int kSeDecide = 57;
constexpr int kSeCancel = 58;
constexpr int kSeRefused = 60;
constexpr int kScrollSpeed = 12;
constexpr int kJumpScrollSpeed = 24;
constexpr int kSnapFrames = 6;
constexpr int kSnapPauseFrames = 2;
constexpr int kCancelFrames = 8;
constexpr int kAutoDecideFrames = 30;
// Cell kinds from 10 up are squares that can be chosen; lower kinds are road or nothing.
constexpr int kSquareKinds = 10;
constexpr int kWrapMapKind = 21;
// On a map of kind 21 the cursor's right limit is taken from four columns fewer: 100 columns count
// as 96. KindAt still reads the full width.
constexpr int kWrapColumns = 4;
constexpr int kStoryBossFighter = 58;
constexpr unsigned kWindowClose = 0x4003;
constexpr int kWindowOpen = 3;
constexpr int kWarpQuestion = 2459;
constexpr int kSpotQuestion = 2404;

// A cell is 24 units wide and high. Column 10 gives 10 * 24 - 148 = 92, and row 10 gives 132 in
// LayoutY.
int LayoutX(int column) {
    return column * 24 - 148;
}
int LayoutY(int row) {
    return row * 24 - 108;
}

} // namespace CoCursorMoveLocal

CoCursorMove::CoCursorMove(int mode, int a, int b, int c) : mode(mode), a(a), b(b), c(c) {}

// The order is the snap priority: up, down, left, right, then up-left, up-right, down-left,
// down-right. Each entry holds the change of the cell index, the map movement per frame and the
// change of column and row. With 100 columns, up-right changes the index by -99.
std::array<CoCursorMove::Step, 8> CoCursorMove::Steps(int columns) {
    return {{{-columns, 0, -4, 0, -1},
             {columns, 0, 4, 0, 1},
             {-1, -4, 0, -1, 0},
             {1, 4, 0, 1, 0},
             {-columns - 1, -4, -4, -1, -1},
             {1 - columns, 4, -4, 1, -1},
             {columns - 1, -4, 4, -1, 1},
             {columns + 1, 4, 4, 1, 1}}};
}

// Returns false so that callers can end with return Finish(). It leaves CursorResult, the sprites
// and the pad as they are; these must be settled before.
bool CoCursorMove::Finish() {
    m_resume = kFinished;
    return false;
}

// Without a map or outside it the kind is 0, which counts as no square, so the snap search can
// test neighbours at the map's edge without checks of its own.
int CoCursorMove::KindAt(int column, int row) const {
    const QX2D::BG* ground = m_map ? m_map->GetGroundBG() : nullptr;
    if (!ground || column < 0 || row < 0 || column >= m_columns || row >= m_rows) return 0;
    return ground->GetMapCell(column, row);
}

// Sequence 1 is the look on a square, 0 the look on a road cell.
void CoCursorMove::MakeCursorSprite(QXFramework::Behaviour& self, int sequence) {
    self.CreateSpriteObjectAt(kCursorSprite, 0, sequence, 0, 0, 19);
}

// m_candidates is filled in kCandidates, which only mode 1 reaches.
void CoCursorMove::RemoveMarks(QXFramework::Behaviour& self) {
    self.RemoveObject(kCursorSprite);
    for (int i = 0; i < m_candidates; ++i)
        self.RemoveObject(kFirstCandidate + i);
}

// The result is a constant true, so that return ScrollTo(...) suspends the coroutine after
// starting the scroll.
bool CoCursorMove::ScrollTo(QXFramework::Behaviour& self, int column, int row, int speed) {
    self.ScrollBG(CoCursorMoveLocal::LayoutX(column), CoCursorMoveLocal::LayoutY(row), speed);
    return true;
}

// One frame of a move by one cell; true means more frames follow. m_counter must be 0 at the
// start, and m_speed must divide 24: speed 4 takes 6 frames, speed 8 takes 3. BoardCursor and
// m_held stay unchanged until the last frame, so the limit tests give the same answer throughout
// and the map travels exactly the cell that the cursor then counts. Two held directions make a
// diagonal, and a direction at its limit drops out alone.
bool CoCursorMove::MoveStep(QXFramework::Behaviour&) {
    const bool up = (m_held & 0x1) && BoardCursor.row > kTopRow;
    const bool down = (m_held & 0x2) && BoardCursor.row < m_bottom - kBottomMargin;
    const bool left = (m_held & 0x4) && BoardCursor.column > kLeftColumn;
    const bool right = (m_held & 0x8) && BoardCursor.column < m_right - kRightMargin;
    if (m_map) {
        if (up) m_map->MoveY(-m_speed);
        if (down) m_map->MoveY(m_speed);
        if (left) m_map->MoveX(-m_speed);
        if (right) m_map->MoveX(m_speed);
    }
    if (++m_counter < 24 / m_speed) return true;
    if (up) --BoardCursor.row;
    if (down) ++BoardCursor.row;
    if (left) --BoardCursor.column;
    if (right) ++BoardCursor.column;
    return false;
}

bool CoCursorMove::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) return Finish();
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const net::BehaviourPtr online = net::AsOnline(self);
    const Gamepad& keys = GamepadInstance();
    GameWork::WorldRecord& world = GameWork::World();
    for (;;) {
        switch (m_resume) {
        case CoCursorMoveLocal::kBegin: {
            // Set before the early exits, so a missing map or fighter reads as a cancel.
            CursorResult = -1;
            QXFramework::Main* main = game->GetMain();
            m_map = main ? std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap()) : nullptr;
            const QX2D::BG* ground = m_map ? m_map->GetGroundBG() : nullptr;
            m_fighter = GetFighterParams(world.currentPlayer).second;
            // Later steps use m_fighter without a test and rely on this exit.
            if (!ground || !m_fighter) return Finish();
            m_columns = int(ground->Columns());
            m_rows = int(ground->Rows());
            m_right = m_map->Kind() == CoCursorMoveLocal::kWrapMapKind
                          ? m_columns - CoCursorMoveLocal::kWrapColumns
                          : m_columns;
            m_bottom = m_rows;
            m_steps = Steps(m_columns);
            m_noCancel = false;
            m_fighterIndex = world.currentPlayer;
            BoardCursor = {std::int32_t(m_fighter->cx), std::int32_t(m_fighter->cy)};
            MakeCursorSprite(*game, 1);
            m_resume = CoCursorMoveLocal::kSync;
            // Mode 1 first lets GoPlace run, then marks the cells found in DestList.
            if (mode == 1) {
                m_resume = CoCursorMoveLocal::kCandidates;
                if (game->GoPlace(a, b, 0)) return true;
                continue;
            }
            // A computer player's cursor goes straight to the chosen fighter; a number outside 0
            // to 99 or an unknown fighter leaves it at the acting one.
            if (mode == 2 && AutoInputFlag != 0) {
                if (CpuChosenTarget >= 0 && CpuChosenTarget < 100)
                    if (const GameWork::Param* target = GetFighterParams(CpuChosenTarget).second)
                        BoardCursor = {std::int32_t(target->cx), std::int32_t(target->cy)};
                m_resume = CoCursorMoveLocal::kAutoScrolled;
                return ScrollTo(*game, BoardCursor.column, BoardCursor.row, CoCursorMoveLocal::kScrollSpeed);
            }
            if (mode == 3) {
                // With a = 4 the cursor starts at the saved cell and cancel is switched off.
                if (a == 4) {
                    m_noCancel = true;
                    BoardCursor = {SavedCursorColumn, SavedCursorRow};
                }
                if (AutoInputFlag != 0) {
                    // Subtracting 100 turns 103 into village 3 and -1 into -101, which the range
                    // test rejects. For a = 2 no village is looked up and the cursor stays on the
                    // acting fighter.
                    const int village = CpuChosenTarget - 100;
                    if (a < 4 && a != 2 && village >= 0 && village < GameWork::WorldRecord::kVillageCount)
                        BoardCursor = {std::int32_t(world.villages[village].cx),
                                       std::int32_t(world.villages[village].cy)};
                    m_resume = CoCursorMoveLocal::kAutoScrolled;
                    return ScrollTo(*game, BoardCursor.column, BoardCursor.row,
                                    CoCursorMoveLocal::kScrollSpeed);
                }
            }
            continue;
        }
        case CoCursorMoveLocal::kCandidates:
            // The clamp keeps the loop inside DestList whatever DestCount holds.
            m_candidates = std::clamp(int(DestCount), 0, kDestListSize);
            for (int i = 0; i < m_candidates && m_columns > 0; ++i) {
                // The list stores cell indices, row * columns + column: with 100 columns, 1234 is
                // column 34, row 12.
                const int at = DestList[std::size_t(i)];
                game->CreateSpriteObjectAt(kFirstCandidate + i, 0, 2,
                                           CoCursorMoveLocal::LayoutX(at % m_columns),
                                           CoCursorMoveLocal::LayoutY(at / m_columns), 51);
            }
            m_resume = CoCursorMoveLocal::kSync;
            continue;
        case CoCursorMoveLocal::kAutoScrolled:
            // The decision is pushed as a key, so from here on a computer player's choice runs
            // through the same steps as a human's.
            CpuKeyPush(int(kDecide), CoCursorMoveLocal::kAutoDecideFrames);
            m_resume = CoCursorMoveLocal::kSync;
            continue;
        case CoCursorMoveLocal::kSync: {
            // A value of 0 or more in status[29] names the player whose controller steers this
            // fighter; a negative one leaves it to the current player.
            const int controller = m_fighter->status[29] >= 0 ? m_fighter->status[29] : world.currentPlayer;
            m_resume = CoCursorMoveLocal::kLoop;
            if (pad.Start(online, controller, false)) return true;
            continue;
        }

        // ---- One pass of the main loop ----
        case CoCursorMoveLocal::kLoop:
            // Compares the kinds noted in the two passes before, so the new look appears one pass
            // after the cursor reached the cell. The test has to stand before the two assignments
            // below.
            if (m_kindSeen != m_kindBefore)
                MakeCursorSprite(*game, m_kindSeen >= CoCursorMoveLocal::kSquareKinds ? 1 : 0);
            if (mode == 3 && a == 4)
                if (auto sprite = game->GetObject(kCursorSprite); sprite && game->GetMain())
                    game->GetMain()->SetObjectPriority(sprite, 1);
            m_kindBefore = m_kindSeen;
            m_kindSeen = KindAt(BoardCursor.column, BoardCursor.row);
            m_resume = CoCursorMoveLocal::kInput;
            return true;
        case CoCursorMoveLocal::kInput: {
            // True means that the input for this frame has not arrived yet; the keys are read only
            // after that.
            if (pad.SyncInput()) return true;
            m_speed = 4;
            // m_action starts afresh from mode in each pass, because the inspect key may replace
            // it for a single decision.
            m_action = mode;
            m_trigger = Gamepad::MergeStickIntoDpad(keys.GetTrigger());
            bool decide = (m_trigger & kDecide) != 0;
            // The equality makes inspect count only when pressed alone. In mode 1 it turns the
            // decision into an inspection instead of a leave.
            if (m_trigger == kInspect && m_action < 2) {
                m_action = 0;
                decide = true;
            }
            if (!decide) {
                m_resume = CoCursorMoveLocal::kCancelCheck;
                continue;
            }
            QXFramework::PlaySE(CoCursorMoveLocal::kSeDecide);
            m_resume = CoCursorMoveLocal::kDecideOpen;
            if (mode < 2 && game->WindowDisable(kHelpWindow, CoCursorMoveLocal::kWindowClose)) return true;
            continue;
        }
        case CoCursorMoveLocal::kDecideOpen:
            m_snap = -1;
            m_counter = 0;
            m_resume = CoCursorMoveLocal::kDecided;
            // Already on a square: no snapping is needed.
            if (m_kindSeen >= CoCursorMoveLocal::kSquareKinds) continue;
            // A road cell: the first neighbouring square in the snap order takes the cursor.
            m_kindBefore = m_kindSeen;
            for (int j = 0; j < 8; ++j)
                if (KindAt(BoardCursor.column + m_steps[std::size_t(j)].column,
                           BoardCursor.row + m_steps[std::size_t(j)].row) >=
                    CoCursorMoveLocal::kSquareKinds) {
                    m_snap = j;
                    break;
                }
            m_resume = CoCursorMoveLocal::kSnapping;
            continue;
        // Six frames of 4 units scroll the map by the 24 of one cell, and only then does
        // BoardCursor follow. With no neighbouring square m_snap stays -1, nothing moves, and
        // kDecided finds a road cell and returns to the loop.
        case CoCursorMoveLocal::kSnapping:
            if (m_snap >= 0 && m_counter < CoCursorMoveLocal::kSnapFrames) {
                m_resume = CoCursorMoveLocal::kSnapMove;
                return true;
            }
            if (m_snap >= 0) {
                BoardCursor.column += m_steps[std::size_t(m_snap)].column;
                BoardCursor.row += m_steps[std::size_t(m_snap)].row;
            }
            m_kindSeen = KindAt(BoardCursor.column, BoardCursor.row);
            m_counter = 0;
            m_resume = CoCursorMoveLocal::kSnapPause;
            return true;
        case CoCursorMoveLocal::kSnapMove:
            if (m_map) m_map->Move(m_steps[std::size_t(m_snap)].dx, m_steps[std::size_t(m_snap)].dy);
            ++m_counter;
            m_resume = CoCursorMoveLocal::kSnapping;
            continue;
        case CoCursorMoveLocal::kSnapPause:
            if (++m_counter < CoCursorMoveLocal::kSnapPauseFrames) return true;
            m_resume = CoCursorMoveLocal::kDecided;
            continue;
        case CoCursorMoveLocal::kDecided:
            // After a snap the kind differs from the one kept in m_kindBefore, so the cursor
            // changes to its look on a square.
            if (m_kindSeen != m_kindBefore) MakeCursorSprite(*game, 1);
            if (m_kindSeen < CoCursorMoveLocal::kSquareKinds) {
                m_resume = CoCursorMoveLocal::kReopen;
                continue;
            }
            switch (m_action) {
            case 0:
                m_resume = CoCursorMoveLocal::kInspected;
                return game->StartCo(CursorSteps::inspect(m_kindSeen));
            case 1:
                m_resume = CoCursorMoveLocal::kLeft;
                return game->StartCo(CursorSteps::plLeave(a, b));
            case 2:
                // Any result but 0 refuses the square: the refusal sounds and the player goes on
                // choosing.
                if (CollectTargets(unsigned(b), c, LoadedMapId) != 0) {
                    QXFramework::PlaySE(CoCursorMoveLocal::kSeRefused);
                    m_resume = CoCursorMoveLocal::kReopen;
                    continue;
                }
                m_resume = CoCursorMoveLocal::kSelected;
                GameWork::Magic::GetInstance().sel_attack(a, self);
                return true;
            default:
                m_resume = CoCursorMoveLocal::kJumpChecked;
                return game->StartCo(CursorSteps::checkJumpMasu(a));
            }
        case CoCursorMoveLocal::kInspected:
            if (mode < 2) {
                // The third mark is 74 in mode 1 and 76 in mode 0.
                game->WindowAddMark(kHelpWindow, 0, 0, 72, nullptr);
                game->WindowAddMark(kHelpWindow, 0, 96, 73, nullptr);
                game->WindowAddMark(kHelpWindow, 0, 48, mode == 1 ? 74 : 76, nullptr);
            }
            m_resume = CoCursorMoveLocal::kReopen;
            continue;
        case CoCursorMoveLocal::kLeft:
            // Without a move the choice stays open.
            if (!CursorSteps::LeaveMoved) {
                m_resume = CoCursorMoveLocal::kReopen;
                continue;
            }
            CursorResult = 0;
            m_resume = CoCursorMoveLocal::kEnd;
            continue;
        case CoCursorMoveLocal::kSelected:
            // -1 means that nothing was selected, so the cursor returns to the loop instead of
            // ending with it.
            if (GameWork::Magic::GetInstance().selectResult == -1) {
                m_resume = CoCursorMoveLocal::kReopen;
                continue;
            }
            if (auto sprite = game->GetObject(kCursorSprite)) sprite->SetVisible(0);
            CursorResult = GameWork::Magic::GetInstance().selectResult;
            m_resume = CoCursorMoveLocal::kEnd;
            continue;
        case CoCursorMoveLocal::kJumpChecked:
            m_resume = CoCursorMoveLocal::kJumpFrame;
            return true;
        case CoCursorMoveLocal::kJumpFrame:
            if (CursorSteps::JumpDestination == -1) {
                QXFramework::PlaySE(CoCursorMoveLocal::kSeRefused);
                // A computer player presses nothing more: a refused square cancels its choice, so
                // that the use ends (the item is kept) instead of waiting for a key.
                if (AutoInputFlag != 0) m_trigger = kCancel;
                // kReopen leads on to kCancelCheck, which tests m_trigger again, so a cancel
                // stored there acts like a pressed key unless m_noCancel is set.
                m_resume = CoCursorMoveLocal::kReopen;
                continue;
            }
            m_resume = CoCursorMoveLocal::kAsked;
            if (game->MessageWait(
                    a == 0 ? CoCursorMoveLocal::kWarpQuestion : CoCursorMoveLocal::kSpotQuestion, 0x40))
                return true;
            continue;
        case CoCursorMoveLocal::kAsked:
            // 0 is the yes; any other answer goes back to choosing.
            if (YesNoResult != 0) {
                m_resume = CoCursorMoveLocal::kReopen;
                continue;
            }
            if (auto sprite = game->GetObject(kCursorSprite)) sprite->SetVisible(0);
            CursorResult = CursorSteps::JumpDestination;
            m_resume = CoCursorMoveLocal::kEnd;
            continue;
        // m_trigger is not cleared, so other keys pressed together with decide still take effect
        // in the steps that follow.
        case CoCursorMoveLocal::kReopen:
            m_resume = CoCursorMoveLocal::kCancelCheck;
            if (mode < 2 && game->WindowEnable(kHelpWindow, CoCursorMoveLocal::kWindowOpen)) return true;
            continue;

        // ---- Cancel, world map, fighter jumps, movement ----
        case CoCursorMoveLocal::kCancelCheck:
            // Cancel is tested first and wins over the world map and the jumps. The view scrolls
            // back to the acting fighter before the marks go.
            if ((m_trigger & kCancel) && !m_noCancel) {
                QXFramework::PlaySE(CoCursorMoveLocal::kSeCancel);
                m_resume = CoCursorMoveLocal::kCancelScrolled;
                return ScrollTo(*game, int(m_fighter->cx), int(m_fighter->cy),
                                CoCursorMoveLocal::kScrollSpeed);
            }
            if ((m_trigger & kWorldMap) && mode == 0) {
                QXFramework::PlaySE(CoCursorMoveLocal::kSeDecide);
                m_resume = CoCursorMoveLocal::kWorldClosed;
                if (game->WindowDisable(kHelpWindow, CoCursorMoveLocal::kWindowClose)) return true;
                continue;
            }
            m_resume = CoCursorMoveLocal::kJumpPrevious;
            continue;
        case CoCursorMoveLocal::kCancelScrolled:
            RemoveMarks(*game);
            m_resume = CoCursorMoveLocal::kCancelStopped;
            if (pad.Stop(online)) return true;
            continue;
        case CoCursorMoveLocal::kCancelStopped:
            m_counter = 0;
            m_resume = CoCursorMoveLocal::kCancelWait;
            return true;
        case CoCursorMoveLocal::kCancelWait:
            // Together with the yield before it this makes 8 frames: seven more returns of true,
            // then the end on the eighth resume.
            if (++m_counter < CoCursorMoveLocal::kCancelFrames) return true;
            CursorResult = -1;
            return Finish();
        case CoCursorMoveLocal::kWorldClosed:
            m_resume = CoCursorMoveLocal::kWorldBack;
            if (game->Atlas()) return true;
            continue;
        // Back from the world map, the field's pieces, position, battle marks and sprites are set
        // up again. The cursor cell is kept first and restored in kWorldSprites, so it survives
        // whatever these calls do to BoardCursor.
        case CoCursorMoveLocal::kWorldBack: {
            for (int player = 0; player < GameWork::GetPlayerCount(); ++player)
                Makers::setPlayerPieceState(*game, player);
            m_kept = BoardCursor;
            game->SetMapPosition(BoardCursor.column, BoardCursor.row);
            Makers::updateBattleMarks(*game, world.currentPlayer);
            m_resume = CoCursorMoveLocal::kWorldSprites;
            if (game->CallCo(GameBehaviour::MakeCo<CoInitSprite>(true))) return true;
            continue;
        }
        case CoCursorMoveLocal::kWorldSprites:
            Makers::updatePlayerRocks(LoadedMapId);
            game->FadeIn(32);
            BoardCursor = m_kept;
            m_resume = CoCursorMoveLocal::kWorldOpened;
            if (game->WindowEnable(kHelpWindow, CoCursorMoveLocal::kWindowOpen)) return true;
            continue;
        case CoCursorMoveLocal::kWorldOpened: {
            MakeCursorSprite(*game, 1);
            QXFramework::Main* main = game->GetMain();
            // The main loop becomes the owner passed with the draw hooks if there is one;
            // otherwise this behaviour is.
            std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(),
                               loop ? QXFramework::Behaviour::Ptr(loop) : self);
            m_resume = CoCursorMoveLocal::kJumpPrevious;
            continue;
        }
        // Previous and next are separate steps, so with both keys pressed both jumps run, one
        // after the other. m_fighterIndex is a member that CoCurLR changes through the pointer, so
        // the next press continues from the fighter reached last.
        case CoCursorMoveLocal::kJumpPrevious:
            m_resume = CoCursorMoveLocal::kJumpNext;
            if (m_trigger & kPrevious) {
                QXFramework::PlaySE(CoCursorMoveLocal::kSeDecide);
                return game->StartCo(GameBehaviour::MakeCo<CoCurLR>(&m_fighterIndex, -1));
            }
            continue;
        case CoCursorMoveLocal::kJumpNext:
            m_resume = CoCursorMoveLocal::kMove;
            if (m_trigger & kNext) {
                QXFramework::PlaySE(CoCursorMoveLocal::kSeDecide);
                return game->StartCo(GameBehaviour::MakeCo<CoCurLR>(&m_fighterIndex, 1));
            }
            continue;
        case CoCursorMoveLocal::kMove:
            m_held = Gamepad::MergeStickIntoDpad(keys.GetHold());
            // The fast speed lasts for this pass; kInput sets it back to 4.
            if (m_held & kFast) m_speed = 8;
            m_resume = CoCursorMoveLocal::kLoop;
            // The low four bits are up, down, left and right; with none held the next pass begins.
            if (!(m_held & 0xF)) continue;
            m_counter = 0;
            [[fallthrough]];
        case CoCursorMoveLocal::kMoveStep:
            // Needed because the fall-through arrives with m_resume at kLoop: without it a move
            // would break off after its first frame.
            m_resume = CoCursorMoveLocal::kMoveStep;
            if (MoveStep(*game)) return true;
            m_resume = CoCursorMoveLocal::kLoop;
            continue;

        // ---- An accepted choice ----
        case CoCursorMoveLocal::kEnd:
            // CursorResult has been set by the step that led here. The sprites stay, since
            // RemoveMarks belongs to the cancel path; the resume after the stop ends in the
            // default case.
            m_resume = CoCursorMoveLocal::kEndStopped;
            if (pad.Stop(online)) return true;
            continue;
        default:
            return Finish();
        }
    }
}

// Runs at most twice. The first call searches for a fighter and starts the scroll; the second
// writes the cell to BoardCursor, so the cursor changes only after the scroll has been started and
// yielded for.
bool CoCursorMove::CoCurLR::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart || !self || !m_index) {
        if (m_resume != kStart) BoardCursor = {m_column, m_row};
        m_resume = kFinished;
        return false;
    }
    const int players = GameWork::GetPlayerCount();
    const GameWork::Param* acting = GetFighterParams(GameWork::World().currentPlayer).second;
    if (!acting) {
        m_resume = kFinished;
        return false;
    }
    // Every fighter is looked at once at most; the acting player itself ends the search.
    for (int tries = 0; tries <= players + 1; ++tries) {
        *m_index += m_step;
        // The indices form a ring with the story boss in the slot after the last player. With 4
        // players, -1 becomes 4, the boss, and 5 becomes 0.
        if (*m_index < 0) *m_index = players;
        if (*m_index >= players + 1) *m_index = 0;
        const GameWork::Param* fighter = nullptr;
        if (*m_index == players) {
            const GameWork::Param* boss = GetFighterParams(CoCursorMoveLocal::kStoryBossFighter).second;
            // The boss is a stop only while it has hit points and its status[0] is not 1; a player
            // is one only while ufo is 0.
            if (boss && boss->hp != 0 && boss->status[0] != 1) fighter = boss;
        } else if (GameWork::GetPlayerParam(*m_index).ufo == 0) {
            fighter = &GameWork::GetPlayerParam(*m_index).p;
        }
        // Fighters on another map are skipped, as the scroll can only show the map of the acting
        // one.
        if (!fighter || fighter->map != acting->map) continue;
        m_column = std::int32_t(fighter->cx);
        m_row = std::int32_t(fighter->cy);
        m_resume = 1;
        self->ScrollBG(CoCursorMoveLocal::LayoutX(m_column), CoCursorMoveLocal::LayoutY(m_row),
                       CoCursorMoveLocal::kJumpScrollSpeed);
        return true;
    }
    // Nobody was found: the cursor stays where it is.
    m_resume = kFinished;
    return false;
}

} // namespace Game
