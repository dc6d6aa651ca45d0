/*
 * Runs one message of an event as a resumable sequence of steps. m_resume is moved on before a
 * call that may wait; returning true hands control back until the wait is over, while a step with
 * nothing to wait for falls through into the next one. The event's own fields carry the state
 * outside: keyWaitActive and waitMode2 are raised for the waits, waitValue and waitMode are set at
 * the end. MsgWait pushes the focus before starting this coroutine, which pops it again.
 */
#include "event/base/CoMsgWait.h"

#include "foundation/core/Service.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/message/MessageWindow.h"
#include "game/script/MessageLog.h"

#include <climits>
#include <string>

namespace Event {

namespace CoMsgWaitLocal {

using Window::CWindowMessage;

enum Step { kOpen, kSyncStart, kType, kVoice, kKeyWait, kYesNo, kAnswer, kPopFocus };

} // namespace CoMsgWaitLocal

EventBehaviour::CoMsgWait::CoMsgWait(EventBehaviour& event, TextID text, int flags)
    : m_event(event), m_text(text), m_flags(flags),
      m_ownsSync(!String::GetMessageInput().IsSyncButtonActive()) {}

bool EventBehaviour::CoMsgWait::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& self = *owner;
    switch (m_resume) {
    case CoMsgWaitLocal::kOpen:
        // The log entry needs the arguments here, because kType empties textArgs.
        Utility::Service<Game::IMessageLog>::Get().Shown(
            {m_text, std::string(GetText(m_text)), m_flags, m_event.textArgs, -1});
        m_resume = CoMsgWaitLocal::kSyncStart;
        if (!Game::MessageWindowIsOpen()) {
            const std::size_t depth = self.GetCoroutines().Size();
            self.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            // Yields only if opening the window has put a coroutine on the stack.
            if (self.GetCoroutines().Size() > depth) return true;
        } else if (m_flags & 0x01) {
            self.WindowClear(0);
        }
        [[fallthrough]];
    case CoMsgWaitLocal::kSyncStart:
        m_resume = CoMsgWaitLocal::kType;
        if (m_ownsSync && String::GetMessageInput().SyncButtonStart(owner)) return true;
        [[fallthrough]];
    case CoMsgWaitLocal::kType: {
        m_resume = CoMsgWaitLocal::kVoice;
        // The arguments belong to this one text, whether or not a window takes it.
        const TextArgs args = std::move(m_event.textArgs);
        // Moving does not guarantee an empty source, so it is cleared explicitly and the next text
        // starts without arguments.
        m_event.textArgs.clear();
        if (Game::MessageWindowIsOpen()) {
            const unsigned delay = QXFramework::Behaviour::GetMessageSpeed();
            const bool typing = args.empty()
                                    ? self.WindowTextOutStringId(0, m_text, delay, 0, 0.0f, 0.0f)
                                    : self.WindowTextOutIdLayout(0, m_text, args, delay, 0, 0.0f, 0.0f);
            if (typing) return true;
        }
        [[fallthrough]];
    }
    case CoMsgWaitLocal::kVoice:
        m_resume = CoMsgWaitLocal::kKeyWait;
        if (auto* player = QXFramework::SoundPlayer::GetInstancePointer(); player && player->WaitVoice(owner))
            return true;
        [[fallthrough]];
    case CoMsgWaitLocal::kKeyWait:
        m_resume = CoMsgWaitLocal::kYesNo;
        // Flags 0x21, for example, wait for a key here and ask nothing; 0x60 waits for a key and
        // then asks.
        if ((m_flags & 0x20) && Game::MessageWindowIsOpen()) {
            m_event.keyWaitActive = 1;
            self.MessageKeyWait();
            return true;
        }
        [[fallthrough]];
    case CoMsgWaitLocal::kYesNo:
        // While this was set, IsTalking reported true for an existing window.
        m_event.keyWaitActive = 0;
        m_resume = CoMsgWaitLocal::kAnswer;
        if (m_flags & 0x40) {
            m_event.waitMode2 = 1;
            // Without a message window nothing is asked and there is no answer.
            if (Game::MessageWindowIsOpen() && m_event.CheckYesNo(0)) return true;
        }
        [[fallthrough]];
    case CoMsgWaitLocal::kAnswer: {
        const auto window = Game::MessageWindow();
        const int state = window ? window->GetState() : CoMsgWaitLocal::CWindowMessage::Closed;
        // Yes gives 0, No gives 1 and any other state, a missing window included, gives -1.
        m_event.waitValue = state == CoMsgWaitLocal::CWindowMessage::Yes ? 0 : state == CoMsgWaitLocal::CWindowMessage::No ? 1 : -1;
        m_event.waitMode = 1;
        m_event.waitMode2 = 0;
        return Finish(owner);
    }
    default:
        m_event.PopFocus();
        m_resume = kFinished;
        return false;
    }
}

// Pops the focus once on either path: if stopping the sync has to wait, the next call enters the
// default case, which pops it; otherwise it is popped here.
bool EventBehaviour::CoMsgWait::Finish(const QXFramework::Behaviour::Ptr& owner) {
    m_resume = CoMsgWaitLocal::kPopFocus;
    if (m_ownsSync && String::GetMessageInput().SyncButtonStop(owner)) return true;
    m_event.PopFocus();
    m_resume = kFinished;
    return false;
}

} // namespace Event
