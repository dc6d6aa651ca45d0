/*
 * Moves a piece one square as a resumable state machine: each call runs the switch on m_resume
 * until something must be waited for, then returns true, and the next call goes on from the stored
 * state. The request comes in through StepButtons and the outcome leaves in StepResult. Control
 * passes from the choice of direction through the entry checks and the sharing count of the square
 * being left to a loop over road cells, then to the sharing and swamp work of the square reached.
 * Nothing is moved or counted until the checks have passed, so a refusal leaves the piece where it
 * was.
 */
#include "game/walk/CoPlMvOne.h"

#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/map/CheckMasuEntry.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DirectionTable.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "game/rules/WalkTables.h"
#include "game/script/GameBehaviour.h"
#include "game/pieces/FighterPoses.h"
#include "game/walk/WalkWords.h"
#include "graphics/board/FieldMap.h"

namespace Game {

namespace CoPlMvOneLocal {

// Resume points kept in m_resume beside kStart and kFinished; they are labels of the same switch
// as kStart, so none may equal it.
enum Resume : int {
    kStopCheck = 1,
    kStopChecked,
    kUndoShare,
    kCell,
    kCellDrawn,
    kCellFrame,
    kOnSquare,
    kForwardShare,
    kSwamp,
    kSwampShown,
    kCured,
    kDone,
};

constexpr int kSwampKind = 15;
// Written to the swamp status on poisoning. The cure asks for exactly this value, so a status that
// has changed since is left alone.
constexpr int kSwampPoison = 16;
constexpr int kStatusSwamp = 8;
constexpr int kStatusSharing = 9;
constexpr int kLoudSandals = 31;
constexpr int kHazmatMask = 26;
constexpr int kSeLoudSandals = 126;
// Given to PlayerObject in place of a pose number when a listed piece is redrawn.
constexpr int kReplace = -1;

// Returns a reference so that the sharing counts can be changed in place; a fighter without
// parameters yields the local integer instead of a null access.
int& StatusOf(int fighter, int slot) {
    static int none = 0;
    GameWork::Param* param = GetFighterParams(fighter).second;
    return param ? param->status[static_cast<std::size_t>(slot)] : none;
}

} // namespace CoPlMvOneLocal

CoPlMvOne::CoPlMvOne(int remaining, int previousDirection, int back)
    : remaining(remaining), previousDirection(previousDirection), back(back) {}

// Ends the step; the false return means there is nothing left to wait for. Direction 0 gives the
// same StepResult as a running step, so only a negative value can be tested for.
bool CoPlMvOne::Finish(int result) {
    StepResult = result;
    m_resume = kFinished;
    return false;
}

// Takes at most five targets, then appends the acting player if missing and a place is free.
// Target 2 with player 0 gives the list {2, 0}; without targets the list stays empty and the share
// states pass straight through.
void CoPlMvOne::CollectSharing() {
    m_listCount = 0;
    m_listIndex = 0;
    // The shared cursor is overwritten and not put back, so whoever needs the square picked with
    // it must read it before the step.
    BoardCursor = {static_cast<std::int32_t>(m_fighter->cx), static_cast<std::int32_t>(m_fighter->cy)};
    CollectTargets(0, 0, LoadedMapId);
    for (int i = 0; i < TargetList.count && i < 5; ++i)
        m_list[m_listCount++] = TargetList.fighters[static_cast<std::size_t>(i)];
    if (m_listCount == 0) return;
    bool listed = false;
    for (int i = 0; i < m_listCount; ++i)
        listed = listed || m_list[i] == m_player;
    if (!listed && m_listCount < 5) m_list[m_listCount++] = m_player;
}

// The phase advances before each call that may start something, so the next entry goes on with the
// following part instead of starting the same one again. Callers set m_phase to 1 first; at 0 this
// does nothing.
bool CoPlMvOne::Redraw(GameBehaviour& game) {
    const int fighter = m_list[m_listIndex];
    if (m_phase == 1) {
        m_phase = 2;
        if (FighterPoses::Get().PlayerObject(game, fighter, CoPlMvOneLocal::kReplace, 0)) return true;
    }
    if (m_phase == 2) {
        m_phase = 3;
        if (game.EntryStatusObject(fighter)) return true;
    }
    m_phase = 0;
    return false;
}

bool CoPlMvOne::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<GameBehaviour*>(self.get());
    if (owner == nullptr) return Finish(-1);
    GameBehaviour& game = *owner;

    for (;;) {
        switch (m_resume) {
        case kStart: {
            StepResult = 0;
            m_player = GameWork::World().currentPlayer;
            const auto [player, fighter] = GetFighterParams(m_player);
            m_fighter = fighter;
            m_playerParam = player;
            const BoardCells board = LoadedBoardCells(game.GetMain());
            if (m_fighter == nullptr || !board.Valid()) return Finish(-1);
            const int column = static_cast<int>(m_fighter->cx), row = static_cast<int>(m_fighter->cy);
            for (const Direction& d : DirectionTable) {
                // The bits must equal a table entry exactly; if none does, direction stays -1 and
                // the step is refused.
                if (StepButtons != d.bit) continue;
                const int kind = board.At(column + d.dx, row + d.dy);
                if (back == 0 && !MayEnterRoad(kind, d.index)) continue;
                // A road that runs into a gap or off the map leads nowhere.
                int c = column, r = row;
                if (!WalkToSquare(board, d.index, c, r)) continue;
                direction = d.index;
                cellKind = kind;
                break;
            }
            if (direction < 0) return Finish(-1);
            // A reversal goes back over the road just walked, so only other steps are tested for
            // rocks.
            if (!Reversing()) {
                CheckMasuEntry(game, direction, column, row, kEntryRocksOnly);
                if (SquareEntryResult != 0) return Finish(-1);
            }
            m_resume = CoPlMvOneLocal::kStopCheck;
            continue;
        }
        case CoPlMvOneLocal::kStopCheck:
            m_resume = CoPlMvOneLocal::kStopChecked;
            // Only the last square of a walk has to allow a stop. m_resume already names the next
            // state, so the result is read once any shown reason has ended.
            if (remaining == 1 && !Reversing()) {
                if (CheckMasuEntry(game, direction, static_cast<int>(m_fighter->cx),
                                   static_cast<int>(m_fighter->cy), kEntryShowReason))
                    return true;
                continue;
            }
            // A reversal skips both checks, and a refusal left over from an earlier step would
            // make the next state reject it.
            SquareEntryResult = 0;
            continue;
        case CoPlMvOneLocal::kStopChecked:
            if (SquareEntryResult != 0) return Finish(-1);
            drawnKind = -1;
            m_listCount = 0;
            m_listIndex = 0;
            m_phase = 0;
            if (Reversing()) CollectSharing();
            m_resume = CoPlMvOneLocal::kUndoShare;
            continue;
        case CoPlMvOneLocal::kUndoShare:
            // Stepping back off a shared square: the pieces there count one sharer less.
            while (m_listIndex < m_listCount) {
                // The count changes only in phase 0. A return after a wait arrives with a nonzero
                // phase and goes straight to Redraw, so no piece is counted twice.
                if (m_phase == 0) {
                    int& sharing = CoPlMvOneLocal::StatusOf(m_list[m_listIndex], CoPlMvOneLocal::kStatusSharing);
                    // Sharing is counted downwards: here -2 becomes -1 and -1 becomes 0, while
                    // zero and positive values are skipped.
                    if (sharing >= 0) {
                        ++m_listIndex;
                        continue;
                    }
                    ++sharing;
                    m_phase = 1;
                }
                if (Redraw(game)) return true;
                ++m_listIndex;
            }
            m_resume = CoPlMvOneLocal::kCell;
            continue;
        case CoPlMvOneLocal::kCell:
            m_resume = CoPlMvOneLocal::kCellDrawn;
            // The pose is set again only when the cell kind changes. Kinds from 6 up use poses
            // four higher: direction 2 on kind 7 gives pose 6.
            if (cellKind != drawnKind &&
                FighterPoses::Get().PlayerObject(game, m_player, direction + (cellKind >= 6 ? 4 : 0), 0))
                return true;
            continue;
        case CoPlMvOneLocal::kCellDrawn: {
            drawnKind = cellKind;
            const SwampStep here{static_cast<std::int32_t>(m_fighter->cx), static_cast<std::int32_t>(m_fighter->cy),
                                 direction, remaining};
            // Entering a swamp with 5 squares left stores 4, so only a step out made with 4 left,
            // from that square and in the stored direction, matches. The test has to come before
            // cx and cy change.
            if (m_player >= 0 && m_player < 4 && SwampRecord[static_cast<std::size_t>(m_player)] == here)
                swampMatch = true;
            speed = MoveSpeedPixels(GameWork::EstInstance().GetMoveSpeed());
            frames = kCellPixels / speed;
            m_resume = CoPlMvOneLocal::kCellFrame;
            continue;
        }
        case CoPlMvOneLocal::kCellFrame: {
            const Direction& d = DirectionTable[static_cast<std::size_t>(direction)];
            // One frame per call, with the board view and the piece given the same shift. Until
            // the count runs out, cx and cy still name the cell being left.
            if (frames-- > 0) {
                if (QX2D::FieldMap* map = LoadedFieldMap(game.GetMain())) map->Move(d.dx * speed, d.dy * speed);
                game.MovePieceBy(m_player, d.dx * speed, d.dy * speed);
                return true;
            }
            m_fighter->cx = static_cast<unsigned>(static_cast<int>(m_fighter->cx) + d.dx);
            m_fighter->cy = static_cast<unsigned>(static_cast<int>(m_fighter->cy) + d.dy);
            const int column = static_cast<int>(m_fighter->cx), row = static_cast<int>(m_fighter->cy);
            // The area changes only on map 0 and is worked out from the cell just reached, so this
            // must follow the update of cx and cy.
            if (m_fighter->map == 0 && m_playerParam != nullptr)
                m_playerParam->ct = AreaAfterCell(m_playerParam->ct, column, row);
            cellKind = LoadedBoardCells(game.GetMain()).At(column, row);
            // Kinds below 10 are road, and the step goes on in the same direction; 10 and above
            // end it.
            m_resume = cellKind < 10 ? CoPlMvOneLocal::kCell : CoPlMvOneLocal::kOnSquare;
            continue;
        }
        case CoPlMvOneLocal::kOnSquare:
            if (GetTreasureCount(m_player, CoPlMvOneLocal::kLoudSandals) > 0) QXFramework::PlaySE(CoPlMvOneLocal::kSeLoudSandals);
            m_listCount = 0;
            m_listIndex = 0;
            m_phase = 0;
            if (!Reversing()) {
                CollectSharing();
                // Pieces standing together are counted only if at least one already has a nonzero
                // sharing status; otherwise the list is dropped and nothing is redrawn.
                bool shared = false;
                for (int i = 0; i < m_listCount; ++i)
                    shared = shared || CoPlMvOneLocal::StatusOf(m_list[i], CoPlMvOneLocal::kStatusSharing) != 0;
                if (!shared) m_listCount = 0;
            }
            m_resume = CoPlMvOneLocal::kForwardShare;
            continue;
        case CoPlMvOneLocal::kForwardShare:
            // Stepping onto a shared square: the pieces there count one sharer more.
            while (m_listIndex < m_listCount) {
                if (m_phase == 0) {
                    int& sharing = CoPlMvOneLocal::StatusOf(m_list[m_listIndex], CoPlMvOneLocal::kStatusSharing);
                    // Mirrors the undo count: statuses -1 and 0 become -2 and -1. A value of 1 is
                    // exempt.
                    if (sharing == 1) {
                        ++m_listIndex;
                        continue;
                    }
                    --sharing;
                    m_phase = 1;
                }
                if (Redraw(game)) return true;
                ++m_listIndex;
            }
            m_resume = CoPlMvOneLocal::kSwamp;
            continue;
        case CoPlMvOneLocal::kSwamp: {
            int& swamp = m_fighter->status[CoPlMvOneLocal::kStatusSwamp];
            if (!Reversing()) {
                swampMatch = false;
                // Poison takes hold only at status 0, so a piece already poisoned keeps both its
                // value and its record.
                if (cellKind == CoPlMvOneLocal::kSwampKind && swamp == 0 && GetTreasureCount(m_player, CoPlMvOneLocal::kHazmatMask) == 0) {
                    swamp = CoPlMvOneLocal::kSwampPoison;
                    if (m_player >= 0 && m_player < 4)
                        SwampRecord[static_cast<std::size_t>(m_player)] = {
                            static_cast<std::int32_t>(m_fighter->cx), static_cast<std::int32_t>(m_fighter->cy),
                            ReverseDirection(direction), remaining - 1};
                    m_list[0] = m_player;
                    m_listCount = 1;
                    m_listIndex = 0;
                    // Phase 1 enters Redraw directly, as there is no count to change.
                    m_phase = 1;
                    m_resume = CoPlMvOneLocal::kSwampShown;
                    continue;
                }
            } else if (cellKind != CoPlMvOneLocal::kSwampKind && swamp == CoPlMvOneLocal::kSwampPoison && swampMatch) {
                // Clearing the record as well keeps it from matching a later step from the same
                // square.
                swamp = 0;
                if (m_player >= 0 && m_player < 4) SwampRecord[static_cast<std::size_t>(m_player)] = SwampStep{};
                swampMatch = false;
                m_list[0] = m_player;
                m_listCount = 1;
                m_listIndex = 0;
                m_phase = 1;
                m_resume = CoPlMvOneLocal::kSwampShown;
                continue;
            }
            m_resume = CoPlMvOneLocal::kDone;
            continue;
        }
        case CoPlMvOneLocal::kSwampShown:
            if (Redraw(game)) return true;
            m_resume = CoPlMvOneLocal::kDone;
            continue;
        case CoPlMvOneLocal::kDone:
        default:
            return Finish(direction);
        }
    }
}

} // namespace Game
