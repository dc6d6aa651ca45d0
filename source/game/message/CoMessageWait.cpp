/*
 * Runs one message as a resumable sequence in which m_resume names the step where the next call
 * continues. It is set before a call that can make the step yield, so returning true lets the
 * pushed work run and the next call goes on behind it. When nothing was pushed, control falls
 * through to the next step within the same call. The path is window, sync, text, voice, key wait,
 * question and close, and Finish ends it.
 */
#include "game/message/CoMessageWait.h"

#include "foundation/core/Service.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/message/YesNoCheck.h"
#include "game/script/MessageLog.h"

#include <climits>

namespace Game {

namespace CoMessageWaitLocal {

using Window::CWindowMessage;

// The outcome of opening the window is read off the coroutine stack: a depth of 2 before and 3
// after means something was pushed that must run first.
bool PushedSince(const QXFramework::Behaviour& owner, std::size_t depth) {
    return owner.GetCoroutines().Size() > depth;
}

} // namespace CoMessageWaitLocal

// Ownership of the sync is settled here, at creation: if one is already active, this message
// neither starts nor stops it. Flags 0x62 give mode 2 with a key wait and a question at message
// speed; 0xE2 gives the same with delay 0.
CoMessageWait::CoMessageWait(std::string_view text, int flags, Args args, int type)
    : m_text(text), m_flags(flags), m_args(std::move(args)), m_type(type), m_mode(flags & 0x0F),
      m_delay((flags & 0x80) ? 0u : QXFramework::Behaviour::GetMessageSpeed()),
      m_ownsSync(!String::GetMessageInput().IsSyncButtonActive()) {}

std::shared_ptr<CoMessageWait> CoMessageWait::Create(std::string_view text, int flags, const Args& args,
                                                     int type) {
    return GameBehaviour::MakeCo<CoMessageWait>(text, flags, args, type);
}

std::shared_ptr<CoMessageWait> CoMessageWait::Create(TextID id, int flags) {
    auto co = GameBehaviour::MakeCo<CoMessageWait>(std::string_view(GetText(id)), flags, Args{}, 0);
    co->SetSourceId(id);
    return co;
}

bool CoMessageWait::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& self = *owner;
    switch (m_resume) {
    case 0: {
        // Clears the previous answer; without 0x40 it stays -1.
        YesNoResult = -1;
        Utility::Service<IMessageLog>::Get().Shown({m_textId, std::string(m_text), m_flags, m_args, -1});
        if (m_mode >= 3) self.WindowClear(0);
        m_resume = 1;
        if (m_mode < 2) {
            const std::size_t depth = self.GetCoroutines().Size();
            self.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            if (CoMessageWaitLocal::PushedSince(self, depth)) return true;
        }
        [[fallthrough]];
    }
    case 1:
        m_resume = 2;
        // The window stands one frame before the text starts.
        if (m_mode < 2) return true;
        [[fallthrough]];
    case 2:
        m_resume = 3;
        if (m_ownsSync && String::GetMessageInput().SyncButtonStart(owner)) return true;
        [[fallthrough]];
    case 3:
        m_resume = 4;
        // Without an open window there is nothing to type into, wait on or close.
        m_windowOpen = MessageWindowIsOpen();
        if (m_windowOpen) {
            const bool pushed = m_args.empty()
                                    ? self.WindowTextOutString(0, m_text, m_delay, m_type, 0.0f, 0.0f)
                                    : self.WindowTextOut(0, m_text, m_args, m_delay, m_type, 0, 0.0f, 0.0f);
            if (pushed) return true;
        }
        [[fallthrough]];
    case 4:
        m_resume = 5;
        if (auto* player = QXFramework::SoundPlayer::GetInstancePointer(); player && player->WaitVoice(owner))
            return true;
        [[fallthrough]];
    case 5:
        m_resume = 6;
        if ((m_flags & 0x20) && m_windowOpen) {
            self.MessageKeyWait();
            return true;
        }
        [[fallthrough]];
    case 6:
        if (m_flags & 0x40) {
            // Without an open window nothing is asked, and the answer is no.
            m_resume = 7;
            if (m_windowOpen && StartYesNoCheck(self, 0)) return true;
        } else {
            // Set before closing, so that a close that yields resumes at Finish and skips the
            // answer step.
            m_resume = 8;
            if (ClosesAtEnd() && m_windowOpen && self.MessageWindowClose(true)) return true;
            return Finish(owner);
        }
        [[fallthrough]];
    case 7: {
        const auto window = MessageWindow();
        // Anything but Yes, a missing window included, gives 1. The window is tested again below
        // because the question ran in between.
        YesNoResult = window && window->GetState() == CoMessageWaitLocal::CWindowMessage::Yes ? 0 : 1;
        m_resume = 8;
        if (ClosesAtEnd() && MessageWindowIsOpen() && self.MessageWindowClose(false)) return true;
        [[fallthrough]];
    }
    case 8:
        return Finish(owner);
    default:
        self.PopFocus();
        m_resume = kFinished;
        return false;
    }
}

// If stopping the sync yields, m_resume is already 9 and the default case pops the focus instead,
// so either path pops it once.
bool CoMessageWait::Finish(const QXFramework::Behaviour::Ptr& owner) {
    m_resume = 9;
    if (m_ownsSync && String::GetMessageInput().SyncButtonStop(owner)) return true;
    owner->PopFocus();
    m_resume = kFinished;
    return false;
}

} // namespace Game
