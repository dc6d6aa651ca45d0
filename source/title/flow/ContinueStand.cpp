/*
 * Runs the steps from the management data to the start of a loaded single-machine game as one
 * resumable function. m_resume holds the step to run next: returning true waits and comes back to
 * it, returning false ends the flow. The totals are loaded, or made and saved, into a local copy,
 * and the game's own record gets that copy only after a save has been picked. How the flow ended
 * is read from the static s_result, which outlives the object.
 */
#include "title/flow/ContinueStand.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Ttl.h"
#include "foundation/save/SaveDataService.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/fileio/CoFileIO.h"
#include "game/pads/CoPadSelect.h"
#include "kernel/memory/QXAllocator.h"
#include "title/flow/FlowTexts.h"

#include <algorithm>

namespace Title {

int TitleGo::ContinueStand::s_result = -1;
int TitleGo::ContinueStand::s_status = 0;

namespace ContinueStandLocal {

constexpr int kMessageSlot = 0, kGuideSlot = 20, kGuideSprite = 420;
constexpr int kCloseFlags = 0x4002;
constexpr int kLoadMode = 1, kPadMode = 0;
constexpr std::uint32_t kBgmFade = 30;
constexpr int kYes = 0;

} // namespace ContinueStandLocal

// The result starts at -1, so paths that go straight to kEnd, such as a declined question or no
// save picked, need not set it.
TitleGo::ContinueStand::ContinueStand() : TotalCoroutine(&s_status) {
    s_result = -1;
}

std::shared_ptr<TitleGo::ContinueStand> TitleGo::ContinueStand::Create() {
    return std::allocate_shared<ContinueStand>(QX::Allocator<ContinueStand>());
}

// Runs the next step within the same call, so nothing else happens between the two steps. Use Then
// when something just started has to finish first.
bool TitleGo::ContinueStand::Goto(const Ptr& self, int step) {
    m_resume = step;
    return operator()(self);
}

bool TitleGo::ContinueStand::Then(int next) {
    m_resume = next;
    return true;
}

bool TitleGo::ContinueStand::CloseMessage(QXFramework::Behaviour& behaviour) {
    if (!QXFramework::Behaviour::IsWindowOpen(ContinueStandLocal::kMessageSlot)) return false;
    behaviour.WindowClear(ContinueStandLocal::kMessageSlot);
    return behaviour.WindowDisable(ContinueStandLocal::kMessageSlot, ContinueStandLocal::kCloseFlags);
}

// Sets the result before the message shows. Without a TitleBehaviour no message appears, but the
// flow still ends with kToTitle.
bool TitleGo::ContinueStand::MessageThenTitle(QXFramework::Behaviour& behaviour, TextID id) {
    s_result = kToTitle;
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) title->MsgWait(id, TitleBehaviour::kMsgKeyWait);
    return Then(kCloseThenEnd);
}

void TitleGo::ContinueStand::MakeNewTotals() {
    // The saved players start from the reset row, so that rewritten totals keep the default names.
    total.Reset();
    NewTerminalId(total.nTId);
    std::copy(std::begin(total.nTId), std::end(total.nTId), terminalId.begin());
    // s_playMode is used as an index here, so savedPlayers stays as it was for modes other than 0
    // and 1.
    if (s_playMode == 0 || s_playMode == 1)
        for (int i = 0; i < kSavedPlayers; ++i)
            savedPlayers[static_cast<std::size_t>(i)] = total.p[s_playMode][i];
    saveNeeded = 1;
    SetStatus(0);
}

bool TitleGo::ContinueStand::operator()(Ptr self) {
    QXFramework::Behaviour& behaviour = *self;
    switch (m_resume) {
    case kBegin:
        GameWork::Ttl::GetInstance().Total().Reset();
        if (SaveData::TotalExists()) {
            // Counts successful loads only. A damaged load, a rewrite and a good second load still
            // give 1, so the terminal id is then taken from the new file.
            loadCount = 0;
            return Goto(self, kLoad);
        }
        MakeNewTotals();
        TotalSave(self);
        return Then(kNewSaved);
    case kNewSaved:
        if (GetStatus() != 0) return MessageThenTitle(behaviour, FlowTexts::kSaveFailed);
        return Goto(self, kReady);
    case kLoad:
        SetStatus(0);
        TotalLoad(self);
        return Then(kLoaded);
    case kLoaded: {
        const int status = GetStatus();
        if (status == 0) {
            if (++loadCount == 1) std::copy(std::begin(total.nTId), std::end(total.nTId), terminalId.begin());
            return Goto(self, kReady);
        }
        // Only damaged data may be written anew; a file that cannot be read is left alone.
        if (status != FlowTexts::kDamaged) return MessageThenTitle(behaviour, FlowTexts::kUnreadable);
        if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour))
            title->MsgWait(FlowTexts::kCorrupted, TitleBehaviour::kMsgYesNo);
        m_closed = false;
        return Then(kReinitAnswer);
    }
    case kReinitAnswer: {
        // CloseMessage may need another pass, which comes back to this same step. The flag makes
        // sure the window is closed once and the answer is read after that.
        if (!m_closed) {
            m_closed = true;
            if (CloseMessage(behaviour)) return true;
        }
        auto* title = dynamic_cast<TitleBehaviour*>(&behaviour);
        if (!title || title->GetYesNo() != ContinueStandLocal::kYes) return Goto(self, kEnd);
        // The damaged file is kept beside the new one; without that copy nothing is written.
        if (!BackupTotal()) return MessageThenTitle(behaviour, FlowTexts::kUnreadable);
        MakeNewTotals();
        TotalSave(self);
        // The save's status is not read here: loading the new file again decides whether the
        // rewrite worked.
        return Then(kLoad);
    }
    case kReady:
        saveNeeded = 0;
        // The next step is set before closing, so a wait resumes at the load screen and does not
        // repeat this step.
        m_resume = kLoadScreen;
        if (CloseMessage(behaviour)) return true;
        [[fallthrough]];
    case kLoadScreen:
        // The result is shared with the load screen. It is cleared first, so a 0 found in kChosen
        // means that no save was picked.
        Game::FileIOResult = 0;
        if (auto* game = dynamic_cast<Game::GameBehaviour*>(&behaviour)) {
            game->FileIO(ContinueStandLocal::kLoadMode);
            return Then(kChosen);
        }
        return Goto(self, kEnd);
    case kChosen:
        if (Game::FileIOResult == 0) return Goto(self, kEnd);
        s_result = kStart;
        GameWork::Ttl::GetInstance().SetTotal(total);
        GameWork::EstInstance().ApplyVolumes();
        GamepadInstance().SetInputMode(0);
        m_closed = false;
        m_resume = kPadsAssigned;
        if (CloseMessage(behaviour)) return true;
        [[fallthrough]];
    case kPadsAssigned:
        // m_closed, reset in kChosen, now guards the pad choice. When Start makes the flow wait,
        // the step is entered again and must not open the choice a second time.
        if (!m_closed) {
            m_closed = true;
            QXFramework::Main::ClearWindow(ContinueStandLocal::kGuideSlot);
            if (std::shared_ptr<QXFramework::Object> guide = behaviour.GetObject(ContinueStandLocal::kGuideSprite)) guide->SetVisible(0);
            if (Game::CoPadSelect::Start(behaviour, ContinueStandLocal::kPadMode)) return true;
        }
        RepairPadSlots();
        SetPadWatch(true);
        ClearPadLostFlags();
        QXFramework::StopBGM(ContinueStandLocal::kBgmFade);
        // The title's shared input ran over the players the setup has since replaced: it goes first, so
        // that the computer flag it put aside is not handed to a seat of this game.
        Game::DropSharedInput();
        Game::BeginSharedInput();
        Game::EndSharedInput();
        GamepadInstance().SetInputMode(0);
        return Goto(self, kEnd);
    case kCloseThenEnd:
        m_resume = kEnd;
        if (CloseMessage(behaviour)) return true;
        [[fallthrough]];
    case kEnd:
    // A step without a case of its own, kFinished included, ends the flow again instead of running
    // anything.
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
