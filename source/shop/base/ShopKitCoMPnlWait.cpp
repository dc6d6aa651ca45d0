/*
 * Runs the panel menu: it reads the synchronised pad or the computer's choice, slides the cursor
 * from panel to panel and ends with the chosen index, or -1, in the shop's result. Each poll leads
 * to a decision, which either ends the menu, starts a slide or goes back to polling on the next
 * frame. A slide leaves a trail of sprites whose timers are set here but counted down by StepKit,
 * so the trail disappears only while the shop calls that every frame. Input synchronisation is
 * started before the first poll and stopped before the end.
 */
#include "shop/base/ShopKitCoMPnlWait.h"

#include "shop/base/PanelRow.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace Shop {

namespace ShopKitCoMPnlWaitLocal {

enum Step { kSyncStart, kSetup, kPoll, kAutoWait, kDecide, kSlideMove, kSlidePause, kSyncStop, kEnd };

constexpr std::uint32_t kDecideButton = PanelRow::kDecide;
constexpr std::uint32_t kCancelButton = PanelRow::kCancel;
constexpr std::uint32_t kLeft = PanelRow::kLeft;
constexpr std::uint32_t kRight = PanelRow::kRight;
constexpr std::uint32_t kCursorFlags = 0x11;
constexpr std::uint32_t kTrailFlags = 0x112;
constexpr int kSlideUnit = PanelRow::kCursorStep;
constexpr int kTrailFrames = 8;
// The computer waits longer before it cancels than before it decides.
constexpr int kCancelWait = 30;
constexpr int kDecideWait = 10;
constexpr int kSlidePauseFrames = 4;
constexpr int kSlideSE = PanelRow::kMoveSE;
constexpr int kDecideSE = PanelRow::kDecideSE;
constexpr int kCancelSE = PanelRow::kCancelSE;

QXFramework::Position* PositionOf(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Position*>(object.get());
}

} // namespace ShopKitCoMPnlWaitLocal

// Without a cursor object the answer is the place of the selected panel, which a slide then takes
// as having arrived.
int ShopKit::CoMPnlWait::CursorX() const {
    const auto* place = ShopKitCoMPnlWaitLocal::PositionOf(m_shop.GetObject(kCursorId));
    return place ? place->GetX() : m_x[std::size_t(m_cursor)];
}

bool ShopKit::CoMPnlWait::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopKitCoMPnlWaitLocal;
    for (;;) {
        switch (m_resume) {
        case kSyncStart: {
            const int player = Game::ActingPlayerOf(GameWork::World().currentPlayer);
            m_resume = kSetup;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), player, false)) return true;
            continue;
        }
        case kSetup: {
            const int x = m_x[std::size_t(m_cursor)];
            // A cursor left over from an earlier menu is shown again and put on the starting
            // panel; a new one is made only when there is none.
            if (auto cursor = m_shop.GetObject(kCursorId)) {
                cursor->SetVisible(1);
                if (auto* place = PositionOf(cursor)) place->SetX(x);
            } else {
                m_shop.CreateSpriteObjectAt(kCursorId, m_shop.table.cursorEntry, m_shop.table.cursorSequence, x, kCursorY,
                                            kCursorFlags);
            }
            // Only missing trail sprites are created. Their timers are 0 until a slide reaches
            // them, so StepKit keeps them hidden.
            for (int id = kLastTrailId; id >= kFirstTrailId; --id)
                if (!m_shop.GetObject(id))
                    m_shop.CreateSpriteObjectAt(id, m_shop.table.cursorEntry, m_shop.table.cursorSequence, CursorX(),
                                                kCursorY, kTrailFlags);
            m_resume = kPoll;
            return true;
        }
        case kPoll: {
            // While the synchronised input is not ready the pad is not read, and the same step is
            // tried again on the next frame.
            if (net::SyncGamepadInstance().SyncInput()) return true;
            const Gamepad& pad = GamepadInstance();
            if (m_shop.table.triggerOnlyInput) {
                // Fresh presses only: every press moves one panel, a held direction does not repeat.
                m_trigger = pad.GetTrigger();
                const std::uint32_t merged = Gamepad::MergeStickIntoDpad(m_trigger);
                // Directions come from the new presses here, so the slide code below works the
                // same for both kinds of input.
                m_hold = merged & (kLeft | kRight);
                m_resume = kDecide;
                continue;
            }
            m_hold = Gamepad::MergeStickIntoDpad(pad.GetHold());
            m_trigger = Gamepad::MergeStickIntoDpad(pad.GetTrigger());
            m_resume = kDecide;
            if (Game::AutoInputFlag != 0) {
                // A walk of 0 means there is no further step to take, and the wait before the
                // answer begins. Any other value replaces the held directions, so the computer
                // moves through the same slides as a player.
                const std::uint32_t walk = PanelRow::CpuWalk(m_cursor, Game::CpuAnswerNo);
                if (walk == 0) {
                    m_frames = 0;
                    m_resume = kAutoWait;
                    continue;
                }
                m_hold = walk;
            }
            continue;
        }
        case kAutoWait: {
            const bool cancel = Game::CpuAnswerNo == -1;
            // Ten calls return here before a decision, thirty before a cancellation, and the next
            // one acts. The button is then set as if it had been pressed, so kDecide needs no
            // separate path for the computer.
            if (m_frames++ < (cancel ? kCancelWait : kDecideWait)) return true;
            m_trigger = cancel ? kCancelButton : kDecideButton;
            m_resume = kDecide;
            continue;
        }
        case kDecide:
            // Deciding comes before cancelling and both before moving, so a direction held
            // together with a button is ignored.
            if (m_trigger & kDecideButton) {
                QXFramework::PlaySE(kDecideSE);
                m_shop.result = m_cursor;
                m_resume = kSyncStop;
                continue;
            }
            if (m_trigger & kCancelButton) {
                QXFramework::PlaySE(kCancelSE);
                // From here on m_cursor is no index any more; the steps that follow must not look
                // up a panel with it.
                m_cursor = -1;
                m_shop.result = -1;
                m_resume = kSyncStop;
                continue;
            }
            // With both directions held the left slide goes first and the right one is remembered
            // for kSlidePause. On the first panel no left slide is possible, so the right one
            // starts at once.
            m_thenRight = (m_hold & kRight) != 0;
            if ((m_hold & kLeft) && m_cursor > 0) {
                m_direction = -1;
                if (Slide(owner)) return true;
            }
            if (m_thenRight && m_cursor < m_count - 1) {
                m_thenRight = false;
                m_direction = 1;
                if (Slide(owner)) return true;
            }
            m_resume = kPoll;
            return true;
        case kSlideMove: {
            // Moves the cursor one unit per frame and sets the next trail sprite at its new place.
            // If the fifth move reaches the panel, m_step is 4 and objects 40 to 36 have been
            // shown.
            m_shop.MoveObject(kCursorId, kSlideUnit * m_direction, 0, 0, 0, 0);
            const int x = CursorX();
            if (auto trail = m_shop.GetObject(kLastTrailId - m_step)) {
                trail->SetVisible(1);
                if (auto* place = PositionOf(trail)) place->SetX(x);
            }
            m_shop.trailTimer[std::size_t(m_step)] = kTrailFrames;
            // The slide ends only on an exact match, so the distance between panels should be a
            // whole number of cursor steps. The second test ends it after 20 moves at the latest
            // and keeps m_step within the timers.
            if (x != m_x[std::size_t(m_cursor)] && m_step < kTrailCount - 1) {
                ++m_step;
                return true;
            }
            m_frames = 0;
            m_resume = kSlidePause;
            return true;
        }
        case kSlidePause:
            // Three calls return here and the fourth goes on, which sets the pace when a direction
            // is held.
            if (++m_frames < kSlidePauseFrames) return true;
            // A right slide read in the same poll as a left one follows it.
            if (m_direction < 0 && m_thenRight && m_cursor < m_count - 1) {
                m_thenRight = false;
                m_direction = 1;
                if (Slide(owner)) return true;
            }
            m_resume = kPoll;
            return true;
        case kSyncStop:
            // The cursor is only hidden, not removed, so that the next menu can use it again.
            if (auto cursor = m_shop.GetObject(kCursorId)) cursor->SetVisible(0);
            m_resume = kEnd;
            // If stopping takes time, the next call finds kEnd and finishes there without stopping
            // a second time.
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kEnd:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

// Starts a slide towards the neighbouring panel. m_cursor changes at once and is the target while
// the sprite catches up: cursor 2 with direction -1 becomes 1. The caller must have checked that
// this panel exists. The result is always true, so the first movement comes on the next frame.
bool ShopKit::CoMPnlWait::Slide(const QXFramework::Behaviour::Ptr&) {
    using namespace ShopKitCoMPnlWaitLocal;
    QXFramework::PlaySE(kSlideSE);
    m_cursor += m_direction;
    m_step = 0;
    m_resume = kSlideMove;
    return true;
}

} // namespace Shop
