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
#include "game/standins/FighterStandIns.h"
#include "game/walk/WalkWords.h"
#include "graphics/board/FieldMap.h"

namespace Game {

namespace {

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
constexpr int kSwampPoison = 16;
constexpr int kStatusSwamp = 8;
constexpr int kStatusSharing = 9;
constexpr int kLoudSandals = 31;
constexpr int kHazmatMask = 26;
constexpr int kSeLoudSandals = 126;
constexpr int kReplace = -1;

int& StatusOf(int fighter, int slot) {
    static int none = 0;
    GameWork::Param* param = GetFighterParams(fighter).second;
    return param ? param->status[static_cast<std::size_t>(slot)] : none;
}

} // namespace

CoPlMvOne::CoPlMvOne(int remaining, int previousDirection, int back)
    : remaining(remaining), previousDirection(previousDirection), back(back) {}

bool CoPlMvOne::Finish(int result) {
    StepResult = result;
    m_resume = kFinished;
    return false;
}

void CoPlMvOne::CollectSharing() {
    m_listCount = 0;
    m_listIndex = 0;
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

bool CoPlMvOne::Redraw(GameBehaviour& game) {
    const int fighter = m_list[m_listIndex];
    if (m_phase == 1) {
        m_phase = 2;
        if (FighterStandIns::Get().PlayerObject(game, fighter, kReplace, 0)) return true;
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
            if (!Reversing()) {
                CheckMasuEntry(game, direction, column, row, kEntryRocksOnly);
                if (SquareEntryResult != 0) return Finish(-1);
            }
            m_resume = kStopCheck;
            continue;
        }
        case kStopCheck:
            m_resume = kStopChecked;
            if (remaining == 1 && !Reversing()) {
                if (CheckMasuEntry(game, direction, static_cast<int>(m_fighter->cx),
                                   static_cast<int>(m_fighter->cy), kEntryShowReason))
                    return true;
                continue;
            }
            SquareEntryResult = 0;
            continue;
        case kStopChecked:
            if (SquareEntryResult != 0) return Finish(-1);
            drawnKind = -1;
            m_listCount = 0;
            m_listIndex = 0;
            m_phase = 0;
            if (Reversing()) CollectSharing();
            m_resume = kUndoShare;
            continue;
        case kUndoShare:
            // Stepping back off a shared square: the pieces there count one sharer less.
            while (m_listIndex < m_listCount) {
                if (m_phase == 0) {
                    int& sharing = StatusOf(m_list[m_listIndex], kStatusSharing);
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
            m_resume = kCell;
            continue;
        case kCell:
            m_resume = kCellDrawn;
            if (cellKind != drawnKind &&
                FighterStandIns::Get().PlayerObject(game, m_player, direction + (cellKind >= 6 ? 4 : 0), 0))
                return true;
            continue;
        case kCellDrawn: {
            drawnKind = cellKind;
            const SwampStep here{static_cast<std::int32_t>(m_fighter->cx), static_cast<std::int32_t>(m_fighter->cy),
                                 direction, remaining};
            if (m_player >= 0 && m_player < 4 && SwampRecord[static_cast<std::size_t>(m_player)] == here)
                swampMatch = true;
            speed = MoveSpeedPixels(GameWork::EstInstance().GetMoveSpeed());
            frames = kCellPixels / speed;
            m_resume = kCellFrame;
            continue;
        }
        case kCellFrame: {
            const Direction& d = DirectionTable[static_cast<std::size_t>(direction)];
            if (frames-- > 0) {
                if (QX2D::FieldMap* map = LoadedFieldMap(game.GetMain())) map->Move(d.dx * speed, d.dy * speed);
                game.MovePieceBy(m_player, d.dx * speed, d.dy * speed);
                return true;
            }
            m_fighter->cx = static_cast<unsigned>(static_cast<int>(m_fighter->cx) + d.dx);
            m_fighter->cy = static_cast<unsigned>(static_cast<int>(m_fighter->cy) + d.dy);
            const int column = static_cast<int>(m_fighter->cx), row = static_cast<int>(m_fighter->cy);
            if (m_fighter->map == 0 && m_playerParam != nullptr)
                m_playerParam->ct = AreaAfterCell(m_playerParam->ct, column, row);
            cellKind = LoadedBoardCells(game.GetMain()).At(column, row);
            m_resume = cellKind < 10 ? kCell : kOnSquare;
            continue;
        }
        case kOnSquare:
            if (GetTreasureCount(m_player, kLoudSandals) > 0) QXFramework::PlaySE(kSeLoudSandals);
            m_listCount = 0;
            m_listIndex = 0;
            m_phase = 0;
            if (!Reversing()) {
                CollectSharing();
                bool shared = false;
                for (int i = 0; i < m_listCount; ++i)
                    shared = shared || StatusOf(m_list[i], kStatusSharing) != 0;
                if (!shared) m_listCount = 0;
            }
            m_resume = kForwardShare;
            continue;
        case kForwardShare:
            // Stepping onto a shared square: the pieces there count one sharer more.
            while (m_listIndex < m_listCount) {
                if (m_phase == 0) {
                    int& sharing = StatusOf(m_list[m_listIndex], kStatusSharing);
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
            m_resume = kSwamp;
            continue;
        case kSwamp: {
            int& swamp = m_fighter->status[kStatusSwamp];
            if (!Reversing()) {
                swampMatch = false;
                if (cellKind == kSwampKind && swamp == 0 && GetTreasureCount(m_player, kHazmatMask) == 0) {
                    swamp = kSwampPoison;
                    if (m_player >= 0 && m_player < 4)
                        SwampRecord[static_cast<std::size_t>(m_player)] = {
                            static_cast<std::int32_t>(m_fighter->cx), static_cast<std::int32_t>(m_fighter->cy),
                            ReverseDirection(direction), remaining - 1};
                    m_list[0] = m_player;
                    m_listCount = 1;
                    m_listIndex = 0;
                    m_phase = 1;
                    m_resume = kSwampShown;
                    continue;
                }
            } else if (cellKind != kSwampKind && swamp == kSwampPoison && swampMatch) {
                swamp = 0;
                if (m_player >= 0 && m_player < 4) SwampRecord[static_cast<std::size_t>(m_player)] = SwampStep{};
                swampMatch = false;
                m_list[0] = m_player;
                m_listCount = 1;
                m_listIndex = 0;
                m_phase = 1;
                m_resume = kSwampShown;
                continue;
            }
            m_resume = kDone;
            continue;
        }
        case kSwampShown:
            if (Redraw(game)) return true;
            m_resume = kDone;
            continue;
        case kDone:
        default:
            return Finish(direction);
        }
    }
}

} // namespace Game
