/*
 * Drives the part of a take menu that is the same for each of them, as a state machine on
 * m_resume. A derived menu builds its rows, calls MenuReady and then passes its resume points to
 * SharedStep, which waits for a key, asks the questions and hands a valid row to the virtual
 * StartOption. A take that succeeds goes through Finish, which closes the windows and sets
 * m_finished; the next visit to kMenu then leads to kStop and kEnd. A refusal or an empty take
 * leads back to kMenu and a new key wait.
 */
#include "battle/aftermath/CoTakeMenuBase.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace Battle {

namespace CoTakeMenuBaseLocal {

constexpr QXFramework::WinType kSide0Window = 5;
constexpr QXFramework::WinType kSide1Window = 6;
constexpr unsigned kYesNo = 0x43;
constexpr unsigned kClearTypeKeep = 3;
constexpr int kCancelButton = 0x20;

} // namespace CoTakeMenuBaseLocal

// options must not exceed kMostOptions, the size of m_disabled, which KeyDone indexes with any
// cursor below m_options.
CoTakeMenuBase::CoTakeMenuBase(int winner, int loser, int options, HelpFunc help)
    : m_winner(winner), m_loser(loser), m_help(help), m_options(options) {}

bool CoTakeMenuBase::AnsweredYes() {
    return Game::YesNoResult == 0;
}

TextID CoTakeMenuBase::GreyedText() const {
    return TakeText::kNothingToSteal;
}

void CoTakeMenuBase::CloseMenuWindows(QXFramework::Behaviour& b) {
    b.WindowDisable(CoTakeMenuBaseLocal::kSide0Window, 0x8003);
    b.WindowDisable(CoTakeMenuBaseLocal::kSide1Window, 0x8004);
    b.WindowDisable(kMenuWindow, 0x8001);
}

bool CoTakeMenuBase::ReopenMenuWindows(QXFramework::Behaviour& b) {
    b.WindowEnable(CoTakeMenuBaseLocal::kSide0Window, 0x8003);
    b.WindowEnable(CoTakeMenuBaseLocal::kSide1Window, 0x8004);
    return b.WindowEnable(kMenuWindow, 1);
}

void CoTakeMenuBase::MenuReady() {
    // A computer answers its own questions in this menu with yes (its confirmations, and giving up
    // when it backs out): an answer left at no by an earlier question would refuse every take and
    // send it from the menu to the question and back for ever.
    if (SlotControllerKind(m_winner) != kControlHuman) Game::CpuAnswerNo = 0;
    m_finished = false;
    m_presetUsed = false;
    // kMenu is 1, so step 0 stays free for a menu's own start, which has to call this before the
    // shared steps can run.
    m_resume = kMenu;
}

bool CoTakeMenuBase::Finish(const QXFramework::Behaviour::Ptr& self, int next) {
    // With the default next the coroutine passes kMenu, sees m_finished and goes on to kStop. A
    // menu that passes its own step has to lead back to kMenu or kStop afterwards, or the shared
    // gamepad stop is not run.
    m_finished = true;
    m_resume = next;
    return CoBedMain::TakeCmdWdClr_(self);
}

bool CoTakeMenuBase::TakeListClosed(const QXFramework::Behaviour::Ptr& self, bool taken) {
    if (taken) return Finish(self);
    // The resume point is set before the windows reopen, so the help function is attached again
    // whether or not the caller has to wait.
    m_resume = kReopened;
    return ReopenMenuWindows(*self);
}

bool CoTakeMenuBase::KeyDone(const QXFramework::Behaviour::Ptr& self, Game::GameBehaviour& game) {
    const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
    // Kept for the next key wait too, so that after a notice or a refused question the menu comes
    // back on the same row.
    m_cursor = answer.cursor;
    if (answer.code != Game::KeyWaitCode::kDecided) {
        m_resume = kQuitAnswer;
        return game.MessageWait(TakeText::kStealNothing, CoTakeMenuBaseLocal::kYesNo);
    }
    // The range test comes first because the cursor indexes m_disabled right after it.
    if (m_cursor < 0 || m_cursor >= m_options || m_disabled[std::size_t(m_cursor)]) {
        m_resume = kMenu;
        return game.MessageWait(GreyedText(), CoTakeMenuBaseLocal::kClearTypeKeep);
    }
    return StartOption(self);
}

CoTakeMenuBase::Went CoTakeMenuBase::SharedStep(const QXFramework::Behaviour::Ptr& self,
                                                Game::GameBehaviour& game) {
    const auto wait = [](bool waits) { return waits ? Went::kWait : Went::kOn; };
    BedTakeWork& work = TakeWork();
    switch (m_resume) {
    case kMenu:
        if (m_finished) {
            m_resume = kStop;
            return Went::kOn;
        }
        // A computer's preset is spent by its first choice; when that take ended with nothing
        // it backs out instead of leaving the menu waiting for a press.
        if (SlotControllerKind(m_winner) != kControlHuman && m_presetUsed)
            Game::CpuKeyPush(CoTakeMenuBaseLocal::kCancelButton, CpuPressFrames60());
        // Set after the test above, so the first pass leaves the preset alone. A second pass finds
        // it true and pushes cancel, which KeyDone answers with the question about taking nothing.
        // The flag is set for a human winner too, but has no effect there.
        m_presetUsed = true;
        m_resume = kKeyDone;
        game.CommandKeyWait(work.menuWindow, m_cursor);
        return Went::kWait;
    case kKeyDone:
        return wait(KeyDone(self, game));
    case kQuitAnswer:
        if (!AnsweredYes()) {
            m_resume = kMenu;
            return Went::kOn;
        }
        return wait(Finish(self));
    case kBelongDone:
        return wait(TakeListClosed(self, work.takenCount != 0));
    case kReopened:
        // The reopened menu window gets its cursor help again before the key wait starts.
        self->WindowSetFunc(kMenuWindow, m_help, 0);
        m_resume = kMenu;
        return Went::kOn;
    case kMoneyAnswer:
        if (!AnsweredYes()) {
            m_resume = kMenu;
            return Went::kOn;
        }
        m_resume = kMoneyAdded;
        // An offer of 0 moves no money and goes straight on to kMoneyAdded. That step has no case
        // here: a menu must handle it before it calls SharedStep, or default ends the coroutine
        // without passing kStop.
        if (work.loserMoney > 0) {
            AddMoneyClamped(GetSlotPlayerParam(m_winner)->p, work.loserMoney);
            if (AddMoney(self, m_winner, work.loserMoney)) return Went::kWait;
        }
        return Went::kOn;
    case kStop:
        m_resume = kEnd;
        return wait(net::SyncGamepadInstance().Stop(net::AsOnline(self)));
    default:
        m_resume = kFinished;
        return Went::kDone;
    }
}

} // namespace Battle
