/*
 * Plays one shopkeeper message as a resumable sequence of steps. Each step stores the next one in
 * m_resume before it starts a wait, so a true return continues there on the next call, and a step
 * with nothing to wait for falls through at once. The message arguments, talking state and answer
 * live in the shop, where its scripts read the answer once the message has finished.
 */
#include "shop/base/ShopBehaviourCoMsgWait.h"

#include "foundation/core/Service.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/message/MessageWindow.h"
#include "game/script/MessageLog.h"

#include <climits>
#include <string>

namespace Shop {

namespace ShopBehaviourCoMsgWaitLocal {

enum Step { kOpen, kSyncStart, kType, kVoice, kWait, kOneFrame, kAnswer, kSyncStop, kEnd };

} // namespace ShopBehaviourCoMsgWaitLocal

bool ShopBehaviour::CoMsgWait::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopBehaviourCoMsgWaitLocal;
    switch (m_resume) {
    case kOpen: {
        // This is a copy, since the shop's arguments are still needed when the text is typed in
        // kType.
        String::CStringBase::Args args(m_shop.msgArgs.begin(), m_shop.msgArgs.end());
        Utility::Service<Game::IMessageLog>::Get().Shown({m_text, std::string(GetText(m_text)), m_flags, args, -1});
        m_resume = kSyncStart;
        if (!Game::MessageWindowIsOpen()) {
            // Opening the window may put a coroutine on the shop's stack. If the depth grows, say
            // from 2 to 3, this message yields until that one is done; otherwise it goes on in the
            // same call.
            const std::size_t depth = m_shop.GetCoroutines().Size();
            m_shop.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            if (m_shop.GetCoroutines().Size() > depth) return true;
        } else if (m_flags & 0x01) {
            m_shop.WindowClear(0);
        }
        [[fallthrough]];
    }
    case kSyncStart:
        m_shop.npcTalkState = 3;
        m_shop.npcTalking = 1;
        m_resume = kType;
        if (String::GetMessageInput().SyncButtonStart(owner)) return true;
        [[fallthrough]];
    case kType: {
        m_resume = kVoice;
        const std::vector<QXFramework::String_Arg> args(m_shop.msgArgs.begin(), m_shop.msgArgs.end());
        const unsigned delay = QXFramework::Behaviour::GetMessageSpeed();
        const bool typing = args.empty() ? m_shop.WindowTextOutStringId(0, m_text, delay, 0, 0.0f, 0.0f)
                                         : m_shop.WindowTextOutIdLayout(0, m_text, args, delay, 0, 0.0f, 0.0f);
        // The arguments serve one message only; left in place, they would be applied to the next
        // text as well.
        m_shop.msgArgs.clear();
        if (typing) return true;
        [[fallthrough]];
    }
    case kVoice:
        m_resume = kWait;
        // Without a sound player there is no voice to wait for, and the step falls through.
        if (auto* player = QXFramework::SoundPlayer::GetInstancePointer(); player && player->WaitVoice(owner))
            return true;
        [[fallthrough]];
    case kWait:
        m_shop.npcTalking = 0;
        // The key wait is tested first, so flags 0x60 wait for a key and ask no question. If the
        // window is closed, neither wait starts and the answer step follows directly.
        if (m_flags & 0x20) {
            m_resume = kAnswer;
            if (Game::MessageWindowIsOpen()) {
                m_shop.MessageKeyWait();
                return true;
            }
        } else if (m_flags & 0x40) {
            m_resume = kAnswer;
            if (Game::MessageWindowIsOpen() && m_shop.CheckYesNo(0)) return true;
        } else {
            m_resume = kOneFrame;
            return true;
        }
        [[fallthrough]];
    case kOneFrame:
    case kAnswer: {
        const auto window = Game::MessageWindow();
        const int state = window ? window->GetState() : Window::CWindowMessage::Closed;
        // Flags 0x40 with Yes give 0 and with No give 1. A closed window, or flags with neither
        // 0x20 nor 0x40, gives -1.
        m_shop.answer = (m_flags & 0x60) == 0 ? -1
                        : state == Window::CWindowMessage::Yes ? 0
                        : state == Window::CWindowMessage::No  ? 1
                                                               : -1;
        m_shop.npcTalkState = 1;
        m_shop.npcTalking = 0;
        m_resume = kSyncStop;
        if (String::GetMessageInput().SyncButtonStop(owner)) return true;
        [[fallthrough]];
    }
    case kSyncStop:
        // Takes back the focus that MsgWait pushed, after the sync has stopped.
        m_shop.PopFocus();
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Shop
