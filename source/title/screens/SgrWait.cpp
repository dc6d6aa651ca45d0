/*
 * Runs the waiting room as a resumable state machine: each call of operator() continues at the
 * step in m_resume and returns true while the room has more to do. Enter builds the room up, kLoop
 * and kButtons poll the flow and the pad, and two similar sequences take it down, one to open the
 * rules view and one to end the screen. The flow is held as a plain pointer, so it has to outlive
 * the room.
 */
#include "title/screens/SgrWait.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/object/Object.h"
#include "framework/text/MessageInput.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "title/flow/EnterGroup.h"
#include "title/screens/HiddenTaste.h"
#include "title/shell/TitleText.h"

namespace Title {

// Static, so the outcome can be read after the room object is gone.
int TitleGo::SgrWait::s_result = -1;
int TitleGo::SgrWait::s_status = 0;

namespace SgrWaitLocal {

constexpr int kGuideSlot = 20, kGuideSprite = 420, kMessageSlot = 0;
constexpr std::uint32_t kCancel = 0x20, kSecret = 0x80;
constexpr int kSeCancel = 58;
constexpr int kYes = 0;
constexpr TextID kLeaveQuestion = 2830, kWaiting = 2837, kBack = 4264;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

} // namespace SgrWaitLocal

// With a null flow no password is set, and operator() ends on its first call.
TitleGo::SgrWait::SgrWait(EnterGroup* flow) : WaitRoom(flow, &s_status), m_flow(flow) {
    s_result = -1;
    m_tasteLabel = kTasteLabel;
    if (flow) SetPassword(flow->password);
}

std::shared_ptr<TitleGo::SgrWait> TitleGo::SgrWait::Create(EnterGroup* flow) {
    auto room = std::allocate_shared<SgrWait>(QX::Allocator<SgrWait>(), flow);
    // The weak pointer can be set only once the shared_ptr exists, so a room built by the
    // constructor alone lacks it.
    room->m_self = room;
    return room;
}

std::shared_ptr<TitleGo::SgrWait> TitleGo::StartSgrWait(EnterGroup* flow) {
    std::shared_ptr<SgrWait> room = SgrWait::Create(flow);
    GetCoroutines().Start(room);
    return room;
}

bool TitleGo::SgrWait::IsWaiting() const {
    return m_resume == kLoop;
}

bool TitleGo::SgrWait::IsViewingRules() const {
    return m_resume == kViewDone;
}

// Pushes the level, composition and seat plates (the seats run first) and starts the 16-frame wait.
bool TitleGo::SgrWait::Enter(QXFramework::Behaviour& behaviour) {
    DispLevel(behaviour);
    DispType(behaviour);
    DispPlate(behaviour, true);
    // The last argument is true while the room's windows are up and false once CloseRoom has run.
    InstallHooks(behaviour, m_flow->ReceiveHook(), true);
    // The frame that ends with this call is the first of the wait, so kCountdown has one fewer to
    // count.
    m_counter = kSlideWait - 1;
    m_resume = kCountdown;
    return true;
}

// Leaves the group (the plates stay); then the result, or a wait for good on a lost connection.
bool TitleGo::SgrWait::Leave(const QXFramework::Behaviour::Ptr& self, int result) {
    // Kept in a member because leaving can take several frames; kLeft or kViewLeft picks it up.
    m_leaveResult = result;
    QX2D::NetIcon::GetInstance().ShowConnecting();
    // Set before LeaveGroup so that both a later resume and the direct call below reach the right
    // step. From the rules view it is kViewLeft, as the room's windows are already closed and
    // nothing has to slide out.
    m_resume = m_resume == kViewDone ? kViewLeft : kLeft;
    net::QXMatching& qx = net::QXMatchingInstance();
    if (qx.IsInGroup() && qx.LeaveGroup(net::AsOnline(self))) return true;
    // With no group to leave, or when LeaveGroup returns false, the next step runs within the same
    // call.
    return (*this)(self);
}

bool TitleGo::SgrWait::Close(QXFramework::Behaviour& behaviour, int result) {
    // The result is readable while the closing still runs; the screen is over only when operator()
    // returns false.
    s_result = result;
    EraseTaste(behaviour);
    m_resume = kClosingErased;
    return true;
}

void TitleGo::SgrWait::ShowBack(QXFramework::Behaviour& behaviour) {
    behaviour.WindowClear(SgrWaitLocal::kGuideSlot);
    // The font choice stays in force until ResetLabelFonts, so the two calls must enclose the
    // text.
    SetLabelFont(SgrWaitLocal::kBack, 1);
    behaviour.WindowTextOutIdLayout(SgrWaitLocal::kGuideSlot, SgrWaitLocal::kBack, {}, 0, 0, 0.0f, 0.0f);
    ResetLabelFonts();
    behaviour.WindowAddObject(SgrWaitLocal::kGuideSlot, 6, -6, 36, 36, 722, 344, 4);
    // The sprite is placed from the window's current position, so it has to be created after the
    // window stands where it should: a window at (100, 50) puts it at (206, 87).
    const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(SgrWaitLocal::kGuideSlot);
    behaviour.CreateSpriteObjectAt(SgrWaitLocal::kGuideSprite, 16, 1, at[0] + 106, at[1] + 37, 27);
}

bool TitleGo::SgrWait::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = SgrWaitLocal;
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            return Enter(*go);
        case kCountdown:
            if (m_counter > 0) {
                --m_counter;
                return true;
            }
            DispTaste(*go);
            m_resume = kTasteShown;
            return true;
        case kTasteShown:
            DispRule();
            DispPass(*go);
            AddLineHook(*go);
            m_resume = kLoop;
            // Set only on the way back from the rules view, so the first showing does not type the
            // waiting message here.
            if (m_again) {
                m_again = false;
                return go->MsgWait(L::kWaiting, kMsgClear);
            }
            return true;
        case kLoop:
            // The order gives priority: a disbanded group wins over a start, and both win over new
            // records and buttons.
            if (m_flow->Disbanded()) {
                m_receiving = false;
                InstallHooks(*go, nullptr, true);
                return Leave(owner, 1);
            }
            if (m_flow->Started()) return Close(*go, 0);
            if (m_flow->parentTasteReceived) {
                // Lowered before drawing, so a later record can raise it again.
                m_flow->parentTasteReceived = 0;
                DispRule();
                return true;
            }
            // If the seats are redrawn, the next call resumes at the buttons, so the pad is still
            // read when seat records keep arriving. IsWaiting is false for that frame.
            m_resume = kButtons;
            if (m_flow->parentMemberValid) {
                m_flow->parentMemberValid = 0;
                DispPlate(*go, false);
                return true;
            }
            [[fallthrough]];
        case kButtons: {
            // The default for a frame without a press; the branches below override it. Cancel is
            // tested first and wins when both buttons are pressed.
            m_resume = kLoop;
            const Gamepad& pad = GamepadInstance();
            if (pad.IsTrigger(L::kCancel)) {
                L::PlaySE(L::kSeCancel);
                m_resume = kLeaveAnswer;
                return go->MsgWait(L::kLeaveQuestion, kMsgYesNo);
            }
            if (pad.IsTrigger(L::kSecret)) {
                EraseTaste(*go);
                m_resume = kErased;
            }
            return true;
        }
        case kLeaveAnswer:
            // The start wins over whatever was answered.
            if (m_flow->Started()) return Close(*go, 0);
            // Any answer but yes counts as staying.
            if (go->GetYesNo() != L::kYes) {
                m_resume = kLoop;
                return go->MsgWait(L::kWaiting, kMsgClear);
            }
            // Makes kClosingSlid leave the receive hook out when it reinstalls the hooks.
            m_receiving = false;
            InstallHooks(*go, nullptr, true);
            return Leave(owner, -1);
        case kLeft:
        case kViewLeft: {
            QX2D::NetIcon::GetInstance().CloseConnecting();
            // The room then idles in kForever, and s_result keeps the -1 set by the constructor.
            if (net::QXMatchingInstance().IsConnectionLost()) {
                m_resume = kForever;
                return true;
            }
            if (m_resume == kViewLeft) {
                s_result = m_leaveResult;
                m_resume = kFinished;
                return false;
            }
            return Close(*go, m_leaveResult);
        }

        // ---- The rules view ----
        case kErased:
            ClrRule();
            ClrPass(*go);
            RemoveLineHook();
            OutLevel();
            OutType();
            OutPlate();
            m_counter = kSlideWait - 1;
            m_resume = kSlidOut;
            return true;
        case kSlidOut:
            if (m_counter > 0) {
                --m_counter;
                return true;
            }
            // The room's windows go first, then the guide changes to the back label and the view
            // starts. The receive hook stays in, so a start or a break-up is still noticed when
            // the room resumes in kViewDone.
            CloseRoom(*go);
            ShowBack(*go);
            InstallHooks(*go, m_flow->ReceiveHook(), false);
            go->StartHiddenTasteView(m_flow, 0);
            m_resume = kViewDone;
            return true;
        case kViewDone:
            if (m_flow->Disbanded()) {
                m_receiving = false;
                InstallHooks(*go, nullptr, false);
                return Leave(owner, 1);
            }
            // The room was already closed before the view opened, so it ends here without the
            // closing slide.
            if (m_flow->Started()) {
                s_result = 0;
                InstallHooks(*go, m_flow->ReceiveHook(), false);
                m_resume = kFinished;
                return false;
            }
            // Enter builds the whole room again, and this flag tells kTasteShown to retype the
            // waiting message.
            m_again = true;
            return Enter(*go);

        // ---- Closing ----
        case kClosingErased:
            ClrRule();
            ClrPass(*go);
            RemoveLineHook();
            OutLevel();
            OutType();
            OutPlate();
            m_counter = kSlideWait - 1;
            m_resume = kClosingSlid;
            return true;
        case kClosingSlid:
            if (m_counter > 0) {
                --m_counter;
                return true;
            }
            CloseRoom(*go);
            // After a start the receive hook stays installed beyond this screen; after leaving or
            // a break-up it does not.
            InstallHooks(*go, m_receiving ? m_flow->ReceiveHook() : nullptr, false);
            // The closings of the room's windows run above this screen and free their slots as they
            // end; the screen ends after them.
            m_resume = kClosingDone;
            return true;
        case kClosingDone:
            m_resume = kFinished;
            return false;
        case kForever:
            return true;
        // Covers kFinished: further calls after the end keep returning false.
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Title
