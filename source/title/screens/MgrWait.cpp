/*
 * Runs the host's waiting room as one step machine: a step either returns true to be called again
 * later or continues straight into the next. Seats, joiners and requests live in the MakeGroup
 * flow, shared with the receive hook; platesChanged is the signal by which either side asks for a
 * redraw. The main loop is kLoop and kButtons, from which start, disband, advantage and secret
 * rules branch off. Starting closes the group, settles what is pending and sends the start record,
 * in that order. Start and disband both end in the kLeave steps, with s_result telling them apart.
 */
#include "title/screens/MgrWait.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/object/Object.h"
#include "framework/text/MessageInput.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "title/flow/MakeGroup.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/MgrSel.h"
#include "title/screens/ScreenMessage.h"
#include "title/shell/TitleState.h"

#include <algorithm>

namespace Title {

int TitleGo::MgrWait::s_result = -1;

namespace MgrWaitLocal {

constexpr TextID kWaitFriends = 2876, kWaitPassword = 2877, kWaitOpen = 2878, kAllHere = 2879,
                 kAllHereAlt = 2880;
constexpr TextID kStartSome = 2888, kStartAll = 2868, kNotYet = 2881, kPreparingText = 2890;
constexpr TextID kDisband = 2875, kAdvantageNote = 2869, kAdvantageQuestion = 2870, kResetHint = 4313;
constexpr int kAltController = 4;
constexpr int kYes = 0;
constexpr int kSeCancel = 58, kSeRefused = 60;
constexpr int kResetWindow = 11, kGuideWindow = 20, kGuideSprite = 420;
constexpr int kCloseAtOnce = 0x4000;
constexpr int kEnglish = 1;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

QX2D::NetIcon& Icon() {
    return QX2D::NetIcon::GetInstance();
}

} // namespace MgrWaitLocal

// The flow is kept as a raw pointer and not owned, so it has to outlive the room.
TitleGo::MgrWait::MgrWait(MakeGroup* group) : WaitRoom(group, nullptr), m_flow(group) {
    s_result = -1;
}

std::shared_ptr<TitleGo::MgrWait> TitleGo::MgrWait::Create(MakeGroup* group) {
    auto room = std::allocate_shared<MgrWait>(QX::Allocator<MgrWait>(), group);
    // Set here because a constructor has no shared pointer to its own object yet.
    room->m_self = room;
    // A null group is accepted at this point; the first call of the coroutine then ends the room.
    if (group) room->SetPassword(group->password);
    return room;
}

std::shared_ptr<TitleGo::MgrWait> TitleGo::StartMgrWait(MakeGroup* flow) {
    std::shared_ptr<MgrWait> room = MgrWait::Create(flow);
    GetCoroutines().Start(room);
    return room;
}

// A full table takes precedence over the group kind. Without a flow the kind comes from the last
// group menu, and any value other than friends or password, -1 included, gives the open text.
TextID TitleGo::MgrWait::WaitingText() const {
    using namespace MgrWaitLocal;
    if (Filled() >= Players())
        return GamepadInstance().GetControllerType(GamepadInstance().GetTargetPad()) == kAltController
                   ? kAllHereAlt
                   : kAllHere;
    const int kind = m_flow ? m_flow->groupKind : MgrSel::s_result;
    return kind == MgrSel::kFriends ? kWaitFriends : kind == MgrSel::kPassword ? kWaitPassword : kWaitOpen;
}

bool TitleGo::MgrWait::RefreshPlates(Behaviour& behaviour, bool withStart) {
    if (!m_flow || !m_flow->platesChanged) return false;
    // Cleared before the redraw is pushed, so that a change flagged while the redraw runs survives
    // for the next call.
    m_flow->platesChanged = 0;
    // The last pushed runs first: the start hint, then the plates.
    DispPlate(behaviour, false);
    if (withStart) DispStart(behaviour);
    return true;
}

// Nothing is in progress when no joiner is pending and neither the member table nor the rules are
// on their way out. Without a flow this is false, so a caller would go on waiting.
bool TitleGo::MgrWait::Settled() const {
    return m_flow && m_flow->pendingIds.empty() && !m_flow->parentMemberInFlight &&
           !m_flow->parentTasteInFlight;
}

bool TitleGo::MgrWait::operator()(std::shared_ptr<QXFramework::Behaviour> owner) {
    using namespace MgrWaitLocal;
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) return Finish();
    net::QXMatching& qx = net::QXMatchingInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // The last pushed runs first: the seats, then the composition, then the level.
            DispLevel(*go);
            DispType(*go);
            DispPlate(*go, true);
            m_resume = kEntered;
            return true;
        case kEntered:
            // Keeps the receive function found in the first draw hook on entry. It must be read
            // before InstallHooks, since later steps take the hook out with nullptr and put this
            // copy back.
            m_receive = Behaviour::DrawHook0.function;
            InstallHooks(*go, m_receive, true);
            // Pauses in kWaiting for the length of the slide and then resumes at kHints; the other
            // WaitIn calls work the same way with their own last argument.
            return WaitIn(kWaiting, kSlideWait, kHints);
        case kWaiting:
            if (StillWaiting()) return true;
            continue;
        case kHints:
            // The last pushed runs first: the start hint, the secret hint, the advantage hint.
            DispHandi(*go);
            DispTaste(*go);
            DispStart(*go);
            m_resume = kLines;
            return true;
        case kLines:
            DispRule();
            DispPass(*go);
            AddLineHook(*go);
            // Raised by hand so that the first pass of kLoop draws the seats and shows the waiting
            // message without any member having moved.
            m_flow->platesChanged = 1;
            m_resume = kLoop;
            return true;
        case kLoop:
            // The redraw is pushed and runs before the room's next pass; the buttons are read now.
            if (RefreshPlates(*go, true)) ShowScreenMessage(*go, WaitingText());
            m_resume = kButtons;
            continue;
        case kButtons: {
            const std::uint32_t trigger = GamepadInstance().GetTrigger();
            // The default is to go back to the loop; the branches below overwrite it where a
            // question or another screen follows.
            m_resume = kLoop;
            if (trigger & kStartButton) {
                // Seats before FirstRemote belong to the host's own machine. With FirstRemote at
                // 2, two filled seats are refused and three are enough to start.
                if (Filled() <= FirstRemote()) {
                    PlaySE(kSeRefused);
                    return go->MsgWait(kNotYet, kMsgClear);
                }
                m_resume = kStartAnswer;
                return go->MsgWait(Filled() < Players() ? kStartSome : kStartAll, kMsgYesNo);
            }
            if (trigger & kCancelButton) {
                PlaySE(kSeCancel);
                m_resume = kDisbandAnswer;
                return go->MsgWait(kDisband, kMsgYesNo);
            }
            if (trigger & kAdvantageButton) {
                m_resume = kAdvantageAsk;
                return go->MsgWait(kAdvantageNote, kMsgKeyWait);
            }
            if (trigger & kSecretButton) {
                EraseHints(*go);
                ClrRule();
                ClrPass(*go);
                OutLevel();
                OutType();
                OutPlate();
                return WaitIn(kWaiting, kSlideWait, kSecretOut);
            }
            return true;
        }
        case kStartAnswer:
            // The seats are counted again because the receive step keeps running while the
            // question is open, and the last remote member may have left. Backing out flags the
            // plates so that the loop writes the waiting message again over the question.
            if (go->GetYesNo() != kYes || Filled() <= FirstRemote()) {
                m_flow->platesChanged = 1;
                m_resume = kLoop;
                continue;
            }
            // Already 0 before the group is closed, although the start can still fall back to the
            // loop below.
            s_result = 0;
            Icon().ShowConnecting();
            ShowScreenMessage(*go, kPreparingText);
            m_frame = 0;
            m_resume = kPreparing;
            return true;
        case kPreparing:
            // At least a moment, and until every joiner has been seated or dropped and the table
            // and rules have gone out.
            if (m_frame < kPrepareFrames || !Settled()) {
                // Calls with m_frame 0 to 59 wait, so the 61st is the first that can go on. The
                // count keeps rising while the room is unsettled and may pass 60.
                ++m_frame;
                // The start hint is left out of redraws from here on, as the start is already
                // under way.
                RefreshPlates(*go, false);
                return true;
            }
            Icon().CloseConnecting();
            // The wait may have dropped the last remote member; the room then returns to the loop
            // instead of starting alone.
            if (Filled() <= FirstRemote()) {
                m_flow->platesChanged = 1;
                m_resume = kLoop;
                continue;
            }
            // Nobody is admitted or dropped while the group closes.
            InstallHooks(*go, nullptr, true);
            Icon().ShowConnecting();
            // Set before the request because both outcomes lead to kClosed: true waits for the
            // request to end, false goes there at once.
            m_resume = kClosed;
            if (qx.CloseGroupEntry(net::AsOnline(owner))) return true;
            continue;
        case kClosed:
            Icon().CloseConnecting();
            if (qx.IsConnectionLost()) {
                m_resume = kLostWait;
                return true;
            }
            // The receive step runs again so that whoever was taken in before the group closed is
            // still seated or dropped; kSettling waits for that.
            InstallHooks(*go, m_receive, true);
            Icon().ShowConnecting();
            m_resume = kSettling;
            return true;
        case kSettling: {
            if (!Settled()) {
                RefreshPlates(*go, false);
                return true;
            }
            // Receiving stops before the terminals are counted, so the count cannot change between
            // here and the send.
            InstallHooks(*go, nullptr, true);
            SetMachineCount(m_flow->CountTerminals());
            Icon().CloseConnecting();
            m_resume = kSending;
            continue;
        }
        case kSending: {
            // Waits for earlier sends to finish before the start record is handed over.
            if (!qx.IsSendIdle()) return true;
            StartSync record;
            std::copy(std::begin(GameWork::World().uuid), std::end(GameWork::World().uuid),
                      record.gameId.begin());
            // Static storage keeps the bytes valid after this call returns, while the send may
            // still be in progress.
            static std::array<std::uint8_t, StartSync::kSize> bytes;
            Encode(record, bytes);
            m_resume = kSent;
            if (qx.SendData(net::AsOnline(owner), StartSync::kKind, bytes.data(),
                            static_cast<std::uint32_t>(bytes.size())))
                return true;
            continue;
        }
        case kSent:
            if (qx.IsConnectionLost()) {
                m_resume = kLostWait;
                return true;
            }
            EraseHints(*go);
            m_resume = kLeave;
            continue;
        case kDisbandAnswer:
            if (go->GetYesNo() != kYes) {
                m_flow->platesChanged = 1;
                m_resume = kLoop;
                continue;
            }
            // As with closing, the receive step is taken out first, so no member is seated while
            // the group is being left.
            InstallHooks(*go, nullptr, true);
            Icon().ShowConnecting();
            m_resume = kDisbanded;
            if (qx.LeaveGroup(net::AsOnline(owner))) return true;
            continue;
        case kDisbanded:
            Icon().CloseConnecting();
            if (qx.IsConnectionLost()) {
                m_resume = kLostWait;
                return true;
            }
            // Needed although the constructor set -1: a start that fell back to the loop has left
            // 0 here.
            s_result = -1;
            EraseHints(*go);
            m_resume = kLeave;
            continue;
        case kAdvantageAsk:
            m_resume = kAdvantageAnswer;
            return go->MsgWait(kAdvantageQuestion, kMsgYesNo);
        case kAdvantageAnswer: {
            GameWork::Pev& rules = GameWork::PevInstance();
            // Yes turns On into Off and no turns Off into On. An answer that matches the current
            // setting changes nothing, and the comparison with this copy then skips sending the
            // rules to the members.
            const GameWork::Pev::SW before = rules.m_online;
            if (go->GetYesNo() == kYes) {
                if (rules.m_online == GameWork::Pev::On) rules.m_online = GameWork::Pev::Off;
            } else if (rules.m_online == GameWork::Pev::Off) {
                rules.m_online = GameWork::Pev::On;
            }
            m_resume = kLoop;
            if (rules.m_online == before) continue;
            m_flow->parentTasteRequested = 1;
            DispRule();
            m_flow->platesChanged = 1;
            continue;
        }
        case kSecretOut: {
            CloseRoom(*go);
            QXFramework::Main::ClearWindow(kResetWindow);
            go->WindowCreate(kResetWindow, 1144, 504, 240, 144, 17);
            m_resume = kSecretOpen;
            // True means the window is still opening, so its text and sprites are added by the
            // next call; otherwise they follow at once.
            if (go->WindowEnable(kResetWindow, 0)) return true;
            continue;
        }
        case kSecretOpen: {
            go->WindowClear(kResetWindow);
            // The hint takes the small half-width font where its text is Japanese or English (a
            // Chinese game showing the English hint too), the Chinese medium font otherwise.
            if (const int layout = LayoutLanguage(kResetHint, CurrentLanguage);
                layout == 0 || layout == kEnglish)
                String::SetSubFontIndex(1);
            else
                String::SetFontIndex(1);
            go->WindowAddString(kResetWindow, GetText(kResetHint), {}, {0, 0}, {0, 1});
            // The font indices are shared static state, so both go back to 0 before other text is
            // written.
            String::SetFontIndex(0);
            String::SetSubFontIndex(0);
            go->WindowAddObject(kResetWindow, 18, -9, 36, 36, 716, 344, 4);
            const std::array<int, 2> at = Behaviour::WindowGetPosition(kResetWindow);
            go->CreateSpriteObjectAt(kHandiFrame, 16, 3, at[0] + 110, at[1] + 36, 27);
            MakeGroup::WriteGuide(*go, MakeGroup::kBackText);
            // Members can still arrive and leave while the secret rules are open, so the receive
            // function stays in place.
            InstallHooks(*go, m_receive, false);
            go->StartHiddenTaste();
            m_resume = kSecretDone;
            return true;
        }
        case kSecretDone:
            if (HiddenTaste::s_result == 1) m_flow->parentTasteRequested = 1;
            MakeGroup::WriteGuide(*go, MakeGroup::kDisbandText);
            if (go->GetObject(kHandiFrame)) go->RemoveObject(kHandiFrame);
            go->WindowDisable(kResetWindow, kCloseAtOnce);
            // DispPlate draws every seat below, so changes flagged while the rules were open need
            // no redraw of their own.
            m_flow->platesChanged = 0;
            DispLevel(*go);
            DispType(*go);
            DispPlate(*go, true);
            m_resume = kSecretShown;
            return true;
        case kSecretShown:
            InstallHooks(*go, m_receive, true);
            // Joins the opening path again at kHints, which rebuilds the hints, the rule and
            // password lines and the waiting message taken down before the secret rules.
            return WaitIn(kWaiting, kSlideWait, kHints);
        // Common way out of a started and a disbanded room. The panels slide out first, and the
        // room is closed after the wait, once they are gone.
        case kLeave:
            ClrRule();
            ClrPass(*go);
            RemoveLineHook();
            OutLevel();
            OutType();
            OutPlate();
            return WaitIn(kWaiting, kSlideWait, kLeaveClose);
        case kLeaveClose:
            CloseRoom(*go);
            InstallHooks(*go, nullptr, false);
            // The closings of the room's windows run above this screen and free their slots as they
            // end; the screen ends after them.
            m_resume = kLeaveDone;
            return true;
        case kLeaveDone:
            return Finish();
        case kLostWait:
            // The title's group watch sees the lost connection and ends the setup.
            return true;
        default:
            return Finish();
        }
    }
}

} // namespace Title
