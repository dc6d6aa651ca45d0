/*
 * Runs the hand cursor as a state machine in m_resume. Each pass works out a wait and, for a
 * computer player, a virtual key, lets the frames go by, then tests pad and virtual key together,
 * so both kinds of player share the same move and decide code. The one-shot exchange is started
 * before the first read and stopped after the decision, and m_selCard is already filled when the
 * stop is waited for.
 */
#include "event/casino/Event_70CoSelCard.h"

#include "foundation/input/Gamepad.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"

namespace Event {

namespace Event_70CoSelCardLocal {

enum Step : int { kStart = 0, kOneshot, kPass, kWaiting, kRead, kStopped };

constexpr int kHandSequence = 2;
constexpr std::uint32_t kHandFlags = 16;

} // namespace Event_70CoSelCardLocal

bool Event_70::CoSelCard::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_70CoSelCardLocal;
    using namespace CasinoRules;
    Event_70& e = m_event;
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    for (;;) {
        switch (m_resume) {
        case kStart: {
            // A count below 1 is raised to 1 and a start outside 0..m_count-1 falls back to slot
            // 0, so the card lookup below has a valid index.
            if (m_count < 1) m_count = 1;
            if (m_cursor < 0 || m_cursor >= m_count) m_cursor = 0;
            const CardInfo& card = e.m_card[std::size_t(m_cursor)];
            m_handX = card.col;
            m_handY = card.row;
            e.CreateSpriteObjectAt(kHand, SpriteAnimeBase, kHandSequence, m_handX, m_handY, kHandFlags);
            m_resume = kOneshot;
            continue;
        }
        case kOneshot:
            // The next step is stored before the call: when it returns true the coroutine is
            // suspended, and the resume must land on kPass, not start the exchange again.
            m_resume = kPass;
            if (host.OneshotStart(self)) return true;
            continue;
        case kPass:
            m_virtualKey = 0;
            m_frames = 0;
            if (Game::AutoInputFlag != 0) {
                int target = Game::CpuAnswerNo;
                // An answer outside the slots is replaced by the cursor's own slot, which keeps
                // the lookup of the target card in range.
                if (target < 0 || target >= m_count) target = m_cursor;
                m_virtualKey = CardCursorCpuKey(e.m_card[std::size_t(m_cursor)], e.m_card[std::size_t(target)]);
                m_wait = m_virtualKey == kKeyDecide ? kDecideFrames : kStepFrames;
            } else {
                m_wait = 1;
            }
            m_resume = kWaiting;
            continue;
        case kWaiting:
            // The post-increment yields m_wait times: a wait of 1 yields once, a wait of 10 ten
            // times. As the wait is at least 1, a pass without a key cannot spin inside the loop.
            if (m_frames++ < m_wait) return true;
            m_resume = kRead;
            continue;
        case kRead: {
            host.OneshotReceive();
            const std::uint32_t trigger = Gamepad::MergeStickIntoDpad(GamepadInstance().GetTrigger());
            const bool person = Game::AutoInputFlag == 0;
            const int sender = e.InputPlayer();
            const auto pressed = [&](int key) { return (trigger & std::uint32_t(key)) != 0 || m_virtualKey == key; };
            m_resume = kPass;
            if (pressed(kKeyDecide)) {
                if (person) host.OneshotSend(sender, kKeyDecide);
                QXFramework::PlaySE(kDecideSE);
                if (QXFramework::Main* main = e.GetMain())
                    if (auto hand = main->FindObject(&e, kHand + QXFramework::Behaviour::kSpriteBand)) hand->SetVisible(0);
                if (auto hand = e.GetObject(kHand)) hand->SetVisible(0);
                e.m_selCard = m_cursor;
                m_resume = kStopped;
                if (host.OneshotStop(self)) return true;
                continue;
            }
            int key = 0;
            // One direction is taken per read, the first in this order: up together with left
            // moves up.
            for (int k : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight})
                if (pressed(k)) {
                    key = k;
                    break;
                }
            if (key == 0) continue;
            if (person) host.OneshotSend(sender, key);
            QXFramework::PlaySE(kCursorSE);
            m_cursor = MoveCardCursor(e.m_card, m_count, m_cursor, key, m_handX, m_handY);
            if (auto* hand = dynamic_cast<QXFramework::Position*>(e.GetObject(kHand).get()))
                hand->SetPosition(m_handX, m_handY);
            continue;
        }
        case kStopped:
        default:
            // The computer's card pick has been played: it must not answer a later question.
            if (Game::AutoInputFlag != 0) Game::CpuAnswerNo = 0;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
