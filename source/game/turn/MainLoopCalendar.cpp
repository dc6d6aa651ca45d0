// The calendar side of the turn cycle: the new day after the last player's turn, the closing event
// of the planned last week, the day and week end, and the saves at a turn start and before the
// ending.
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/save/Tally.h"
#include "shell/Syuukei.h"
#include "random/CRandom.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Calendar.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

namespace Game {

namespace MainLoopCalendarLocal {

constexpr int kCastleMap = 6;
constexpr int kPlateFrames = 10;
constexpr int kRankingEvent = 0;
constexpr int kClosingEventNumber = 50;

bool SaveBusy() {
    return SaveData::GetStatus() == SaveData::StatusPending;
}

// Offline the "Auto" slot; online the slot the game setup chose for this game.
SaveData::Slot AutosaveSlot() {
    if (!net::QXMatchingInstance().IsInGroup()) return SaveData::kSlotAuto;
    return GameWork::World().autosave;
}

} // namespace MainLoopCalendarLocal

void MainLoop::BeginSave(int marker, Step next) {
    m_saveMarker = marker;
    m_afterSave = next;
    m_resume = kSave;
}

bool MainLoop::CalendarStep(const QXFramework::Behaviour::Ptr& self) {
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::TURN& turn = world.turn;
    switch (m_resume) {
    // ---- New day: after the last player, or at once when the turn ended the game ----
    case kNewDay: {
        if (world.currentPlayer >= GameWork::GetPlayerCount()) world.currentPlayer = 0;
        m_hintPlayer = -1;
        const int pad = GameWork::GetPlayerParam(world.currentPlayer).pad_slot;
        GamepadInstance().SetTarget(pad < 0 ? 0 : pad, false);
        SetDrawHooks(nullptr, nullptr, nullptr);
        m_resume = kNewDayAfterBarrier;
        return net::SyncWait(net::AsOnline(self));
    }
    case kNewDayAfterBarrier:
        if (m_endCode != 0) {
            m_resume = kBetweenTurns;
            return false;
        }
        if (!VillageIncomeStopped(turn)) PayVillageIncome(&CRandom::Rand);
        SumVillageValues();
        world.currentPlayer = 0;
        if (LoadedMapId == MainLoopCalendarLocal::kCastleMap) {
            // No day passes in the castle.
            m_resume = kBetweenTurns;
            return false;
        }
        m_resume =
            turn.day == 6 && turn.week == GameWork::PevInstance().m_PlayWeek ? kClosingEvent : kDayStep;
        return false;

    // ---- Closing event: the last day of the planned weeks ----
    case kClosingEvent:
        QX2D::NetIcon::ClearTurnMarks();
        m_resume = kClosingAnswer;
        return RunEvent(MainLoopCalendarLocal::kClosingEventNumber);
    case kClosingAnswer:
        if (EndAtPlannedWeek == 0) {
            GameWork::PevInstance().m_PlayWeek = 0;
            m_resume = kDayStep;
            return false;
        }
        PushNoSkipFlag();
        BeginSave(3, kClosingSaved);
        return false;
    case kClosingSaved:
        m_endCode = 1;
        m_finalWeek = 1;
        turn.story = -1;
        m_resume = kDayStep;
        return false;

    // ---- Day step and week end ----
    case kDayStep: {
        m_resume = kBetweenTurns;
        if (m_endCode != 0) return false;
        turn.day += 1;
        if (turn.day != 7) return false;
        const int players = GameWork::GetPlayerCount();
        for (int i = 0; i < players && i < 4; ++i) {
            Makers::setPlayerPieceState(*this, i);
            PaySavingsInterest(i);
        }
        turn.week += 1;
        turn.day = 0;
        RecalcAllPlayers();
        QX2D::NetIcon::ClearTurnMarks();
        // The last player drives the ranking event.
        net::SyncGamepadInstance().SetOperatingPlayer(players - 1);
        m_resume = kWeekEnded;
        return RunEvent(MainLoopCalendarLocal::kRankingEvent);
    }
    case kWeekEnded:
        net::SyncGamepadInstance().SetOperatingPlayer(-1);
        m_resume = kBetweenTurns;
        return false;

    // ---- The saves: the turn autosave and the final save ----
    case kSave:
        QX2D::NetIcon::Current().ShowAutoSaving();
        m_frames = MainLoopCalendarLocal::kPlateFrames;
        m_resume = kSaveTally;
        return false;
    case kSaveTally:
        if (m_frames-- > 0) return true;
        SaveData::StartSyuukei(*this, GameWork::Ttl::GetInstance().Total());
        m_resume = kSaveTotal;
        return true;
    case kSaveTotal:
        // The totals wait for a save still being written rather than being left unsaved.
        if (SaveData::TreasureRecordChanged && MainLoopCalendarLocal::SaveBusy()) return true;
        m_resume = kSaveGame;
        if (SaveData::TreasureRecordChanged) SaveData::SaveTotal(GameWork::Ttl::GetInstance().Total());
        return false;
    case kSaveGame:
        if (MainLoopCalendarLocal::SaveBusy()) return true;
        turn.loadfl = m_saveMarker;
        // An online game without a slot of its own has nowhere to be saved.
        if (const SaveData::Slot slot = MainLoopCalendarLocal::AutosaveSlot(); slot >= 0 && slot <= SaveData::kLastSlot)
            SaveData::SaveGame(slot);
        m_resume = kSaveWritten;
        return false;
    case kSaveWritten:
        if (MainLoopCalendarLocal::SaveBusy()) return true;
        // A failed save has been reported by the save service; the game goes on either way.
        turn.loadfl = 0;
        QX2D::NetIcon::Current().CloseAutoSaving();
        PopNoSkipFlag();
        m_resume = m_afterSave;
        return false;
    default:
        m_resume = kLeft;
        return false;
    }
}

} // namespace Game
