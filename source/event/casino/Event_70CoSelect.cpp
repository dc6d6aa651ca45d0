/*
 * Plays the menu as a state machine in m_resume: it lays out the buttons, has the computer's
 * answer worked out, then goes round between polling, reading a key and sliding the cursor until
 * an entry is decided. The rules window is closed before the cursor leaves a game and opened again
 * on arrival, and the next step is stored before each call that may suspend. A decision ends the
 * key exchange first and only then sets what the caller reads.
 */
#include "event/casino/Event_70CoSelect.h"

#include "foundation/input/Gamepad.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"

namespace Event {

namespace Event_70CoSelectLocal {

enum Step : int { kStart = 0, kRound, kOneshot, kPoll, kRead, kCancelled, kMove, kSliding, kEnd, kStopped, kRulesGone };

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kLeft = 0x4, kRight = 0x8;
constexpr int kButtonPriority = 21, kCursorPriority = 17, kTrailPriority = 274;
constexpr int kCursorSequence = 1, kFirstButtonSequence = 3;
constexpr int kStep = 8;

} // namespace Event_70CoSelectLocal

// The last entry is leave and gives -1, as does an index out of range. At casino type 0 the one
// game entry stands for the drawn m_game; otherwise entry and game number are the same, so with
// four entries 2 gives 2 and 3 gives -1.
int Event_70::CoSelect::GameOf(int entry) const {
    if (entry < 0 || entry >= m_count - 1) return -1;
    return m_event.CasinoType() == 0 ? m_event.m_game : entry;
}

// Brings the sprites in line with the slide's current frame: the cursor follows index 0, the trail
// sprites kCursor + n follow index n. It dereferences m_slide unchecked, so it may run only after
// kMove has filled it.
void Event_70::CoSelect::ShowSlide() {
    using namespace Event_70CoSelectLocal;
    Event_70& e = m_event;
    if (auto* cursor = dynamic_cast<QXFramework::Position*>(e.GetObject(kCursor).get())) cursor->SetX(m_slide->X(0));
    for (int n = 1; n <= CasinoRules::CursorSlide::kTrail; ++n) {
        if (!m_slide->Made(n)) continue;
        auto trail = e.GetObject(kCursor + n);
        // A trail sprite hidden at the end of an earlier slide counts as absent and is created
        // anew, but not before the slide reports it visible.
        if (!trail || trail->GetVisible() == 0) {
            if (!m_slide->Visible(n)) continue;
            auto made = e.CreateSpriteObjectAt(kCursor + n, SpriteAnimeBase, kCursorSequence, m_slide->X(n), kCursorY,
                                               kTrailPriority);
            if (made) {
                // Each further copy is darker: n = 1 gives level 118, n = 2 gives 108, the same
                // value in all three colour bytes.
                const std::uint32_t level = std::uint32_t(128 - 10 * n);
                made->SetColor(0xFF000000u | level << 16 | level << 8 | level);
            }
            continue;
        }
        if (auto* position = dynamic_cast<QXFramework::Position*>(trail.get())) position->SetX(m_slide->X(n));
        if (!m_slide->Visible(n)) trail->SetVisible(0);
    }
}

bool Event_70::CoSelect::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_70CoSelectLocal;
    Event_70& e = m_event;
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    for (;;) {
        switch (m_resume) {
        case kStart:
            if (e.CasinoType() == 0) {
                m_count = 2;
                m_x = {-60, 60, 0, 0};
                // The drawn game keeps its own object number and picture: game 1 uses kFirstButton
                // + 1 and sequence 4, while leave uses kFirstButton + 3 and sequence 6, as at the
                // other casino.
                e.CreateSpriteObjectAt(kFirstButton + e.m_game, SpriteAnimeBase + 1, kFirstButtonSequence + e.m_game, -60,
                                       kButtonY, kButtonPriority);
                e.CreateSpriteObjectAt(kFirstButton + 3, SpriteAnimeBase + 1, kFirstButtonSequence + 3, 60, kButtonY,
                                       kButtonPriority);
            } else {
                m_count = 4;
                m_x = {-120, -52, 16, 120};
                for (int i = 0; i < 4; ++i)
                    e.CreateSpriteObjectAt(kFirstButton + i, SpriteAnimeBase + 1, kFirstButtonSequence + i,
                                           m_x[std::size_t(i)], kButtonY, kButtonPriority);
            }
            // Needs m_count, which depends on the casino, and has to run before the first kPoll
            // compares CpuAnswerNo with m_current.
            e.cpuThink(0, m_count);
            m_current = 0;
            m_resume = kRound;
            continue;
        case kRound:
            e.m_ruleDisp = 1;
            e.CreateSpriteObjectAt(kCursor, SpriteAnimeBase, kCursorSequence, m_x[std::size_t(m_current)], kCursorY,
                                   kCursorPriority);
            m_resume = kOneshot;
            // Leave has no rules, so the test for -1 comes first and no window is opened for it.
            if (GameOf(m_current) >= 0 && e.dispRule(GameOf(m_current))) return true;
            continue;
        case kOneshot:
            m_wait = 0;
            m_resume = kPoll;
            if (host.OneshotStart(self)) return true;
            continue;
        // A person yields once here and is read at the next call. A computer goes straight on to
        // kRead with a virtual key, except on its target: there m_resume is put back to kPoll for
        // 15 yields before the decide key is given.
        case kPoll:
            m_virtualKey = 0;
            m_resume = kRead;
            if (Game::AutoInputFlag != 0) {
                const int target = Game::CpuAnswerNo;
                if (target == m_current) {
                    if (m_wait++ < kDecideFrames) {
                        m_resume = kPoll;
                        return true;
                    }
                    m_virtualKey = int(kDecide);
                } else {
                    m_virtualKey = int(target < m_current ? kLeft : kRight);
                }
                continue;
            }
            return true;
        case kRead: {
            host.OneshotReceive();
            const std::uint32_t trigger = Gamepad::MergeStickIntoDpad(GamepadInstance().GetTrigger());
            const int sender = e.InputPlayer();
            const bool person = Game::AutoInputFlag == 0;
            if ((trigger & kDecide) != 0 || m_virtualKey == int(kDecide)) {
                if (person) host.OneshotSend(sender, kDecide);
                QXFramework::PlaySE(kDecideSE);
                m_result = m_current;
                m_resume = kEnd;
                continue;
            }
            // Cancel needs m_cancelOk and a person at the pad; a computer player has no virtual
            // key for it.
            if ((trigger & kCancel) != 0 && e.m_cancelOk == 1 && person) {
                host.OneshotSend(sender, kCancel);
                m_resume = kCancelled;
                if (e.m_ruleDisp == 1 && e.delRule()) return true;
                continue;
            }
            m_direction = 0;
            // The row does not wrap: left on entry 0 and right on the last entry leave m_direction
            // at 0. With both pressed, left wins, except on entry 0, where right is taken.
            if (((trigger & kLeft) != 0 || m_virtualKey == int(kLeft)) && m_current > 0) {
                if (person) host.OneshotSend(sender, kLeft);
                m_direction = -1;
            } else if (((trigger & kRight) != 0 || m_virtualKey == int(kRight)) && m_current < m_count - 1) {
                if (person) host.OneshotSend(sender, kRight);
                m_direction = 1;
            }
            if (m_direction == 0) {
                m_resume = kPoll;
                // A person's next read follows the wait in kPoll; a computer's key that leads
                // nowhere waits a frame here.
                if (person) continue;
                return true;
            }
            m_resume = kMove;
            // The window is closed while m_current still names the entry being left; kMove changes
            // it afterwards.
            if (e.m_ruleDisp == 1 && GameOf(m_current) >= 0 && e.delRule()) return true;
            continue;
        }
        case kCancelled:
            QXFramework::PlaySE(kCancelSE);
            m_result = -1;
            m_resume = kEnd;
            continue;
        case kMove: {
            QXFramework::PlaySE(kCursorSE);
            // The old x is read before m_current moves, since the slide needs both ends. The step
            // takes the sign of the direction: 8 from -120 to -52, -8 on the way back.
            const int from = m_x[std::size_t(m_current)];
            m_current += m_direction;
            m_slide.emplace(from, m_x[std::size_t(m_current)], kStep * m_direction);
            m_resume = kSliding;
            continue;
        }
        case kSliding: {
            const bool more = m_slide->Frame();
            ShowSlide();
            if (more) return true;
            // Reset on arrival, so that a computer's 15 frames are counted from the moment the
            // cursor stands on its target.
            m_wait = 0;
            m_resume = kPoll;
            if (e.m_ruleDisp == 1 && GameOf(m_current) >= 0 && e.dispRule(GameOf(m_current))) return true;
            continue;
        }
        case kEnd:
            if (auto cursor = e.GetObject(kCursor)) cursor->SetVisible(0);
            e.m_selResult = std::int16_t(m_result);
            m_resume = kStopped;
            if (host.OneshotStop(self)) return true;
            continue;
        case kStopped:
            // The key exchange has been stopped by now, so a cancel goes back as far as kRound,
            // which leads through kOneshot and starts it again with the cursor on the last entry.
            if (m_result == -1) {
                m_current = m_count - 1;
                m_resume = kRound;
                continue;
            }
            e.m_ruleDisp = 0;
            // The computer's pick of the menu has been played: it must not answer a later question.
            if (Game::AutoInputFlag != 0) Game::CpuAnswerNo = 0;
            // Leave finishes here; the buttons are hidden only on the way into a game.
            if (m_result == m_count - 1) {
                e.m_play = 0;
                m_resume = kFinished;
                return false;
            }
            for (int i = 0; i < 4; ++i)
                if (auto button = e.GetObject(kFirstButton + i)) button->SetVisible(0);
            m_resume = kRulesGone;
            if (e.delRule()) return true;
            continue;
        case kRulesGone:
            // At type 0 the result for the game entry is 0, which would overwrite the drawn game,
            // so m_game is written only where entries and game numbers agree.
            if (e.CasinoType() == 1) e.m_game = m_result;
            e.m_play = 1;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
