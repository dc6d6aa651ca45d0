/*
 * Runs the menu as a state machine in which continue enters the next step within the same frame
 * and return true gives the frame up. Polling takes its input either from the computer's answer or
 * from the pad, and both routes end with a value in m_result. A move passes through the slide and
 * its pause before polling resumes. The one-shot exchange is started before the cursor is created
 * and stopped after the result has been published.
 */
#include "gamework/village/VillageCoCursorVillage.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "gamework/SceneWork.h"

namespace GameWork {

namespace VillageCoCursorVillageLocal {

constexpr int kCursor = 10;
constexpr int kCursorY = 92;
constexpr std::uint32_t kCursorFlags = 17;
constexpr std::uint32_t kTrailFlags = 274;
constexpr int kFirstTrail = 40;
constexpr int kTrails = 20;
constexpr int kSlideUnit = 6;
constexpr unsigned char kTrailFrames = 8;
constexpr int kCancelWait = 30;
constexpr int kDecideWait = 10;
constexpr int kSlidePauseFrames = 4;
constexpr std::uint32_t kDecide = 0x10;
constexpr std::uint32_t kCancel = 0x20;
constexpr std::uint32_t kLeft = 0x4;
constexpr std::uint32_t kRight = 0x8;

// Null when sprite 10 does not exist or has no position, so callers must test the result.
QXFramework::Position* CursorOf(Village& village) {
    return dynamic_cast<QXFramework::Position*>(village.GetObject(kCursor).get());
}

} // namespace VillageCoCursorVillageLocal

// Changes the index at once and leaves the sprite to catch up in kSlide, so m_index already names
// the destination during the animation. Callers check the row's ends first. The constant true lets
// them return it directly as "still running".
bool Village::CoCursorVillage::Slide(int direction) {
    QXFramework::PlaySE(SoundNo("SE061"));
    m_index += direction;
    m_direction = direction;
    m_steps = 0;
    m_resume = kSlide;
    return true;
}

bool Village::CoCursorVillage::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace VillageCoCursorVillageLocal;
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    Village& v = m_village;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // Brings the arguments into range so that m_x[m_index] stays inside the array: a count
            // of 7 becomes 5, and an index of 5 then becomes 0.
            if (m_count < 1) m_count = 1;
            if (m_count > int(m_x.size())) m_count = int(m_x.size());
            if (m_index < 0 || m_index >= m_count) m_index = 0;
            m_resume = kSetup;
            if (host.OneshotStart(owner)) return true;
            continue;
        case kSetup:
            v.CreateSpriteObjectAt(kCursor, SceneAnimeBase + 1, 0, m_x[std::size_t(m_index)], kCursorY,
                                   kCursorFlags);
            m_resume = kPoll;
            return true;
        case kPoll: {
            host.OneshotReceive();
            if (Game::AutoInputFlag != 0) {
                // The computer moves one option per slide and comes back here after each. From
                // index 0 with answer 2 it slides to 1, pauses, slides to 2, and then waits before
                // deciding.
                const int target = Game::CpuAnswerNo;
                if (target == -1 || target == m_index) {
                    m_result = target == -1 ? -1 : m_index;
                    m_frames = 0;
                    m_resume = kAutoWait;
                    continue;
                }
                if (target > m_index && m_index < m_count - 1) return Slide(1);
                if (target < m_index && m_index > 0) return Slide(-1);
                return true;
            }
            // When several buttons are pressed in one frame, the order of the tests decides:
            // decide, cancel, left, right. A left or right press is sent even at the end of the
            // row, where the cursor does not move.
            const std::uint32_t trigger = Gamepad::MergeStickIntoDpad(GamepadInstance().GetTrigger());
            const int sender = Game::ActingPlayerOf(World().currentPlayer);
            if (trigger & kDecide) {
                host.OneshotSend(sender, kDecide);
                QXFramework::PlaySE(SoundNo("SE062"));
                m_result = m_index;
                m_resume = kEnd;
                continue;
            }
            if (trigger & kCancel) {
                host.OneshotSend(sender, kCancel);
                QXFramework::PlaySE(SoundNo("SE063"));
                m_result = -1;
                m_resume = kEnd;
                continue;
            }
            if (trigger & kLeft) {
                host.OneshotSend(sender, kLeft);
                if (m_index > 0) return Slide(-1);
            } else if (trigger & kRight) {
                host.OneshotSend(sender, kRight);
                if (m_index + 1 < m_count) return Slide(1);
            }
            return true;
        }
        case kAutoWait:
            // The computer's choice is held back, 30 frames for a cancel and 10 for a decision,
            // before its sound plays.
            if (m_frames++ < (m_result == -1 ? kCancelWait : kDecideWait)) return true;
            QXFramework::PlaySE(SoundNo(m_result == -1 ? "SE063" : "SE062"));
            m_resume = kEnd;
            continue;
        case kSlide: {
            auto* cursor = CursorOf(v);
            const int target = m_x[std::size_t(m_index)];
            // Arrival is tested by equality, so only distances that divide by 6 are met exactly:
            // options 48 apart take 8 steps. Any other distance runs to the limit of 20 steps, and
            // SetX then puts the cursor on the target.
            if (!cursor || cursor->GetX() == target || m_steps >= kTrails) {
                if (cursor) cursor->SetX(target);
                m_frames = 0;
                m_resume = kSlidePause;
                continue;
            }
            v.MoveObject(kCursor, kSlideUnit * m_direction, 0, 0, 0, 0);
            // Trail sprites count down from 40 while the timers count up from 0, so step 0 uses
            // sprite 40 with timer 0 and step 19 uses sprite 21 with timer 19. The step limit
            // keeps both within their ranges.
            v.CreateSpriteObjectAt(kFirstTrail - m_steps, SceneAnimeBase + 1, 0, cursor->GetX(), kCursorY,
                                   kTrailFlags);
            v.afterimageTimers[std::size_t(m_steps)] = kTrailFrames;
            ++m_steps;
            return true;
        }
        case kSlidePause:
            if (m_frames++ < kSlidePauseFrames) return true;
            m_resume = kPoll;
            continue;
        case kEnd:
            if (const auto cursor = v.GetObject(kCursor)) cursor->SetVisible(0);
            // Published before the stop, which may take further frames; kStopped then ends the
            // coroutine.
            v.cursorResult = m_result;
            m_resume = kStopped;
            if (host.OneshotStop(owner)) return true;
            continue;
        case kStopped:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace GameWork
