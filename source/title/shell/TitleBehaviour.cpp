/*
 * Runs the title's messages and screens as coroutines that keep their place in m_resume: a step
 * returns true to yield, or falls through to the next one in the same call. MsgWaitString saves
 * and clears the focus and pushes a CoMsgWait, which opens the window, types the text, waits for a
 * key or an answer, stores the answer in its owner and gives the focus back. The yes/no question
 * is a further coroutine on the same stack, with a focus push and pop of its own.
 */
#include "title/shell/TitleBehaviour.h"

#include "net/SyncGamepad.h"

#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "game/message/MessageWindow.h"

#include <climits>
#include <cstdio>

namespace Title {

namespace TitleBehaviourLocal {

using Window::CWindowMessage;

constexpr int kNoFocus = -100;

// Waits for the answer of the question that CheckYesNo opened.
class CoCheckYesNo : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr owner) override {
        const auto window = Game::MessageWindow();
        switch (m_resume) {
        case 0:
            // The window raises the flag once the text has reached the question.
            if (window && window->GetState() == CWindowMessage::Busy && !Window::QuestionReady &&
                !window->IsQuestionShown())
                return true;
            // The choice takes input once the flag is down.
            Window::QuestionReady = false;
            m_resume = 1;
            [[fallthrough]];
        case 1:
            if (window && window->GetState() == CWindowMessage::Busy) {
                // Online, the machine whose player is asked answers for all.
                if (auto* sync = net::SyncGamepadInstance().GetSyncButton(); sync && !m_remote) {
                    // Zero means that no decision has arrived; 1 is yes and other values are no.
                    // Setting m_remote ends the polling and also keeps the received answer from
                    // being sent back below.
                    if (const std::int32_t value = sync->PollValue(); value != 0) {
                        window->AnswerQuestion(value == 1);
                        m_remote = true;
                    }
                }
                return true;
            }
            if (window && !m_remote)
                if (auto* sync = net::SyncGamepadInstance().GetSyncButton())
                    sync->SendValue(window->GetState() == CWindowMessage::Yes);
            [[fallthrough]];
        default:
            // Undoes the PushFocus of CheckYesNo; without it the message's own PopFocus would
            // restore the wrong entry.
            owner->PopFocus();
            m_resume = kFinished;
            return false;
        }
    }

private:
    // Set when the answering machine's decision arrived.
    bool m_remote = false;
};

} // namespace TitleBehaviourLocal

TitleBehaviour::TitleBehaviour() = default;

TitleBehaviour::~TitleBehaviour() = default;

void TitleBehaviour::SetMsgArgs(const Args& args) {
    m_msgArgs = args;
}

bool TitleBehaviour::MsgWait(TextID id, int flags) {
    return MsgWaitString(GetText(id), flags);
}

bool TitleBehaviour::MsgWaitString(std::string_view text, int flags) {
    // The focus is saved before it is cleared; CoMsgWait::Finish pops it again.
    PushFocus();
    FocusOff();
    SetFocus(TitleBehaviourLocal::kNoFocus);
    GetCoroutines().Start(CoMsgWait::Create(text, flags));
    return true;
}

TitleBehaviour::CoMsgWait::CoMsgWait(std::string_view text, int flags) : m_text(text), m_flags(flags) {}

std::shared_ptr<TitleBehaviour::CoMsgWait> TitleBehaviour::CoMsgWait::Create(std::string_view text, int flags) {
    return MakeCo<CoMsgWait>(text, flags);
}

bool TitleBehaviour::CoMsgWait::CheckYesNo(QXFramework::Behaviour& behaviour) {
    const auto window = Game::MessageWindow();
    // On false the message goes on without a question, and step 4 of CoMsgWait stores -1 as the
    // answer.
    if (!window) {
        std::fprintf(stderr, "Title::CheckYesNo: window slot 0 holds no message window; nothing is asked\n");
        return false;
    }
    window->OpenYesNo(0);
    behaviour.PushFocus();
    behaviour.FocusOff();
    behaviour.SetFocus(TitleBehaviourLocal::kNoFocus);
    behaviour.GetCoroutines().Start(MakeCo<TitleBehaviourLocal::CoCheckYesNo>());
    return true;
}

bool TitleBehaviour::CoMsgWait::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& self = *owner;
    // Null for an owner of another class: its text is then typed without arguments and no answer
    // is stored.
    auto* title = dynamic_cast<TitleBehaviour*>(&self);
    switch (m_resume) {
    case 0:
        m_resume = 1;
        if (!Game::MessageWindowIsOpen()) {
            // Opening may push a coroutine. A deeper stack shows that there is something to wait
            // for; with an equal depth the message goes on in this call.
            const std::size_t depth = self.GetCoroutines().Size();
            self.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            if (self.GetCoroutines().Size() > depth) return true;
        } else if (m_flags & kMsgClear) {
            self.WindowClear(0);
        }
        [[fallthrough]];
    case 1:
        m_resume = 2;
        // Paired with SyncButtonStop in Finish, through which this script ends.
        if (String::GetMessageInput().SyncButtonStart(owner)) return true;
        [[fallthrough]];
    case 2: {
        m_resume = 3;
        const unsigned delay = (m_flags & kMsgAtOnce) ? 0u : QXFramework::Behaviour::GetMessageSpeed();
        if (!Game::MessageWindowIsOpen()) {
            std::fprintf(stderr, "Title::MsgWait: the message window did not open; the text is not shown\n");
        } else if (!title || title->GetMsgArgs().empty()) {
            if (self.WindowTextOutString(0, m_text, delay, 0, 0.0f, 0.0f)) return true;
        } else {
            // The arguments are copied before they are emptied, because GetMsgArgs returns a
            // reference to the member that ClearMsgArgs clears.
            const Args args = title->GetMsgArgs();
            title->ClearMsgArgs();
            if (self.WindowTextOut(0, m_text, args, delay, 0, 0, 0.0f, 0.0f)) return true;
        }
        [[fallthrough]];
    }
    case 3:
        m_resume = 4;
        if (Game::MessageWindowIsOpen()) {
            // The key wait is tested first, so flags of 0x60 wait for the key and ask nothing.
            if (m_flags & kMsgKeyWait) {
                self.MessageKeyWait();
                return true;
            }
            if ((m_flags & kMsgYesNo) && CheckYesNo(self)) return true;
        }
        [[fallthrough]];
    case 4: {
        const auto window = Game::MessageWindow();
        const int state = window ? window->GetState() : -1;
        // A state other than Yes or No, or a missing window, gives -1; the answer of an earlier
        // message is overwritten either way.
        if (title) title->SetYesNo(state == TitleBehaviourLocal::CWindowMessage::Yes ? 0 : state == TitleBehaviourLocal::CWindowMessage::No ? 1 : -1);
        return Finish(owner);
    }
    default:
        return Finish(owner);
    }
}

bool TitleBehaviour::CoMsgWait::Finish(const QXFramework::Behaviour::Ptr& owner) {
    // Step 4 arrives here with m_resume at 4 and asks for the stop. If that has to be waited for,
    // the next call comes through the default case with 5 and goes straight to the PopFocus, so
    // the stop is requested once.
    if (m_resume != 5) {
        m_resume = 5;
        if (String::GetMessageInput().SyncButtonStop(owner)) return true;
    }
    owner->PopFocus();
    m_resume = kFinished;
    return false;
}

std::shared_ptr<TitleBehaviour::CoTitle> TitleBehaviour::CoTitle::Create(std::shared_ptr<QXFramework::Behaviour> screen) {
    return MakeCo<CoTitle>(std::move(screen));
}

bool TitleBehaviour::CoTitle::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Main* main = owner->GetMain();
    switch (m_resume) {
    case 0:
        if (!m_screen || !main) {
            m_resume = kFinished;
            return false;
        }
        main->AddBehaviour(m_screen);
        m_screen->Start();
        m_resume = 1;
        return true;
    case 1:
        if (!m_screen->GetCoroutines().Empty()) return true;
        if (main) main->RemoveBehaviour(m_screen);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
