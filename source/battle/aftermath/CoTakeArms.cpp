/*
 * Shows the equipment of both players side by side and lets the taker pick one piece of the
 * loser's. KeyWait waits on the list; a confirmed row closes the windows, runs the goods scene and
 * then clears the loser's piece, while a cancel closes them with nothing taken. Both endings pass
 * through CleanUp, which stops the pad sync and leaves the outcome in TakeWork().armsTaken.
 * TakeWork() also holds the cursor, which has to survive the waits between steps.
 */
#include "battle/aftermath/CoTakeArms.h"

#include "battle/aftermath/ArmsRow.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/TakeHelpLine.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsScenes.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace Battle {

namespace CoTakeArmsLocal {

constexpr unsigned kNoWait = 0x8000;
constexpr int kCancelButton = 0x20;
constexpr TextID kNothingToSteal = 445;
constexpr TextID kConfirmOne = 449;
constexpr unsigned kQuestionFlags = 0x43;
constexpr unsigned kNoticeFlags = 3;
constexpr int kGoodsFlags = 1;

} // namespace CoTakeArmsLocal

CoTakeArms::CoTakeArms(int takerSlot, int loserSlot, int windowBase)
    : m_takerSlot(takerSlot), m_loserSlot(loserSlot), m_windowBase(windowBase) {}

// Suspends on the list and always returns true, so callers return its result directly; the answer
// is read in kKeyDone.
bool CoTakeArms::KeyWait(QXFramework::Behaviour& self) {
    auto& game = static_cast<Game::GameBehaviour&>(self);
    BedTakeWork& work = TakeWork();
    if (GetSlot(m_takerSlot)->controller != kControlHuman) {
        // A computer winner walks to its preset row on the first wait. A preset that names no piece
        // (an empty row, a row past the list) and every later wait (after an empty row or a "no")
        // are answered by a cancel, so that the list never waits for a press nobody makes.
        const int row = work.cpuArmsRow;
        if (m_keyWaits == 0 && row >= 0 && row < ArmsRow::kCount && m_filled[std::size_t(row)])
            Game::GameBehaviour::SetCpuChoice(row);
        else
            Game::CpuKeyPush(CoTakeArmsLocal::kCancelButton, 30 / FrameDivisor());
    }
    ++m_keyWaits;
    m_resume = kKeyDone;
    // The cursor goes in by reference, so a wait after a notice or a "no" starts from the row last
    // left.
    game.CommandKeyWaitRef(m_selection, &work.cursor);
    return true;
}

// If Stop has to wait, this function returns before storing the result, so kStopped repeats the
// store on re-entry. m_taken must therefore be set before the call.
bool CoTakeArms::CleanUp(const QXFramework::Behaviour::Ptr& self) {
    m_resume = kStopped;
    if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
    TakeWork().armsTaken = m_taken ? 1 : 0;
    m_resume = kFinished;
    return false;
}

bool CoTakeArms::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    BedTakeWork& work = TakeWork();
    GameWork::PlayerParam* loser = GetSlotPlayerParam(m_loserSlot);
    if (!game || !loser) {
        // Only a player winner takes from a player loser.
        work.armsTaken = 0;
        m_resume = kFinished;
        return false;
    }
    // Looked up on each entry, since locals do not survive a suspension and both the pad sync and
    // the goods scene need it.
    const int takerPlayer = GetSlot(m_takerSlot)->fighter;
    switch (m_resume) {
    case kBegin: {
        m_takerParam = GetSlotPlayerParam(m_takerSlot);
        if (!m_takerParam) {
            work.armsTaken = 0;
            m_resume = kFinished;
            return false;
        }
        m_finished = false;
        // Slot parity picks the side: even slots use the left window, odd ones the right, so loser
        // slot 3 lists in m_windowBase + 1. The two slots must differ in parity, or both lists
        // would share a window.
        m_listWindow = m_windowBase + (m_loserSlot & 1);
        work.ownerParam = loser;
        work.cursor = 0;
        work.compareWindow = m_windowBase + 2;
        m_widening = CurrentLanguage == 2 || CurrentLanguage == 3 ? 4 : 0;
        const int w = m_widening;
        // Languages 2 and 3 get four more columns: 24 * 19 = 456 instead of 360. The left window
        // also moves from 184 to 88, which keeps its right edge at 544, while the right window
        // grows outwards from 736.
        const unsigned listWidth = unsigned(24 * (15 + w));
        self->WindowCreate(m_windowBase, 184 - 24 * w, 48, listWidth, 288, 0);
        self->WindowCreate(m_windowBase + 1, 736, 48, listWidth, 288, 0);
        // The comparison window sits directly under the taker's own list, at y 48 + 288 = 336.
        self->WindowCreate(m_windowBase + 2, (m_takerSlot & 1) ? 736 : 184, 336, 360, 96, 0);
        // The taker's filled flags are discarded, because only the loser's rows can be picked.
        bool unused[ArmsRow::kCount];
        CoBedMain::TakeArmsListWd(self, *m_takerParam, m_windowBase + (m_takerSlot & 1), unused);
        CoBedMain::TakeArmsListWd(self, *loser, m_listWindow, m_filled.data());
        CoBedMain::TakeArmsParamWd(self, m_takerSlot, m_loserSlot, 0, work.compareWindow);
        work.takerSlot = m_takerSlot;
        work.loserSlot = m_loserSlot;
        self->WindowSetFunc(m_listWindow, &CoBedMain::TakeArmsCursorFunc, 0);
        m_resume = kSyncStarted;
        if (net::SyncGamepadInstance().Start(net::AsOnline(self),
                                             GameWork::ResolveCharacterIndex(takerPlayer, false), false))
            return true;
        [[fallthrough]];
    }
    case kSyncStarted:
        m_selection = game->SelWinAlloc(m_listWindow, 1, 1, 13 + m_widening, ArmsRow::kCount, 0, 0);
        // The first two windows are opened without looking at the result; only the last one can
        // suspend the coroutine, so the list opens after a single wait.
        self->WindowEnable(m_windowBase + 2, 1 | CoTakeArmsLocal::kNoWait);
        self->WindowEnable(m_windowBase, 3 | CoTakeArmsLocal::kNoWait);
        m_resume = kOpened;
        if (self->WindowEnable(m_windowBase + 1, 4)) return true;
        [[fallthrough]];
    case kOpened:
    case kEmptyShown:
        return KeyWait(*self);
    case kKeyDone: {
        const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
        m_lastResult = answer.code;
        work.cursor = answer.cursor;
        // The next step's case lies further down and the switch has no loop, so the function calls
        // itself to go on when closing the windows did not wait.
        if (m_lastResult == Game::KeyWaitCode::kCancelled) {
            m_resume = kClosedToCancel;
            if (CoBedMain::BtaEnd(self, m_selection, m_windowBase)) return true;
            return (*this)(self);
        }
        if (m_lastResult != Game::KeyWaitCode::kDecided) return KeyWait(*self);
        const int row = work.cursor;
        // The range is tested before m_filled is indexed. A row without a piece brings a notice
        // and then the same list again.
        if (row < 0 || row >= ArmsRow::kCount || !m_filled[std::size_t(row)]) {
            m_resume = kEmptyShown;
            if (game->MessageWait(CoTakeArmsLocal::kNothingToSteal, TakeMessageFlags(CoTakeArmsLocal::kNoticeFlags))) return true;
            return KeyWait(*self);
        }
        const int id = ArmsRow::Held(*loser, row);
        // Zero is the yes that kAnswered looks for, so a "no" left from an earlier question must
        // be cleared before asking.
        Game::YesNoResult = 0;
        m_resume = kAnswered;
        if (game->MessageWait(CoTakeArmsLocal::kConfirmOne, TakeMessageFlags(CoTakeArmsLocal::kQuestionFlags),
                              {QXFramework::String_Arg(GetText(ArmsRow::NameText(row, id)))}))
            return true;
        return (*this)(self);
    }
    case kAnswered:
        // A "no" goes back to the list with the cursor where it was.
        if (Game::YesNoResult != 0) return KeyWait(*self);
        m_resume = kClosedToGive;
        if (CoBedMain::BtaEnd(self, m_selection, m_windowBase)) return true;
        [[fallthrough]];
    case kClosedToGive: {
        // Row, goods code and uses are worked out from the loser's record here, while it still
        // holds the piece; kGiven clears it.
        const int row = work.cursor;
        const int code = ArmsRows[std::size_t(row)].category + ArmsRow::Held(*loser, row);
        // Attack magic is the one row that passes on a count of uses; the others pass 0.
        const int uses = row == ArmsRow::kAttackMagic ? loser->p.m_atk_n : 0;
        m_resume = kGiven;
        if (GameWork::GoodsScenes::GetArms(*self, takerPlayer, code, uses, CoTakeArmsLocal::kGoodsFlags)) return true;
        [[fallthrough]];
    }
    case kGiven:
        // The loser keeps the piece until the goods scene has ended.
        ArmsRow::Clear(*loser, work.cursor);
        m_taken = true;
        m_finished = true;
        // Comes after the clear, so that the loser's figures are worked out without the lost
        // piece.
        Game::CalcFighterParam(GetSlot(m_loserSlot)->fighter);
        return CleanUp(self);
    case kClosedToCancel:
        m_taken = false;
        m_finished = true;
        return CleanUp(self);
    case kStopped:
        TakeWork().armsTaken = m_taken ? 1 : 0;
        m_resume = kFinished;
        return false;
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
