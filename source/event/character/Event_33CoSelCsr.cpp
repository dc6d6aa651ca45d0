#include "event/character/Event_33CoSelCsr.h"

#include "foundation/input/Gamepad.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "screen/QXDraw.h"
#include "shop/base/PanelRow.h"

#include <algorithm>
#include <cstdlib>

namespace Event {

namespace Event_33CoSelCsrLocal {

enum Step : int { kSyncStart = 0, kSetup, kPoll, kAutoWait, kMove, kSyncStop, kEnd };

// The shops' panel row: its buttons, sounds and cursor step; the peddler's cursor, its five grey
// copies and the computer's rest.
using namespace Shop::PanelRow;
constexpr int kStep = kCursorStep;
constexpr std::uint32_t kCursorFlags = 17;
constexpr std::uint32_t kTrailFlags = 274;
constexpr int kCursorSequence = 0;
constexpr int kTrailCopies = 5;
// A computer player rests this long on its panel before it decides (or cancels).
constexpr int kComputerWait = 16;

QXFramework::S2DObject* Sprite(const Event_33& event, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(event.GetObject(id).get());
}

} // namespace Event_33CoSelCsrLocal

void Event_33::selCsr(std::int16_t cursor, std::int16_t count, std::int16_t x0, std::int16_t x1,
                      std::int16_t x2, std::int16_t x3, const QXFramework::Behaviour::Ptr&, bool sell) {
    StartCo(MakeCo<CoSelCsr>(*this, cursor, count, std::array<int, 4>{x0, x1, x2, x3}, sell));
}

int Event_33::CoSelCsr::CursorX() const {
    const QXFramework::S2DObject* cursor = Event_33CoSelCsrLocal::Sprite(m_event, kCursor);
    // A cursor that is not there (its sheet missing) is where it is going.
    return cursor ? cursor->GetX() : m_targetX;
}

bool Event_33::CoSelCsr::Poll() {
    namespace L = Event_33CoSelCsrLocal;
    if (m_trigger & L::kDecide) {
        QXFramework::PlaySE(L::kDecideSE);
        Finish();
        return false;
    }
    if (m_trigger & L::kCancel) {
        QXFramework::PlaySE(L::kCancelSE);
        m_cursor = -1;
        Finish();
        return false;
    }
    bool moved = false;
    if ((m_hold & L::kLeft) && m_cursor > 0) {
        QXFramework::PlaySE(L::kMoveSE);
        --m_cursor;
        m_targetX = m_stops[std::size_t(m_cursor)];
        m_step = -L::kStep;
        moved = true;
    }
    // Right is read after left, with the cursor as left has left it: both together stay put.
    if ((m_hold & L::kRight) && m_cursor + 1 < m_count) {
        QXFramework::PlaySE(L::kMoveSE);
        ++m_cursor;
        m_targetX = m_stops[std::size_t(m_cursor)];
        m_step = L::kStep;
        moved = true;
    }
    return moved;
}

void Event_33::CoSelCsr::Finish() {
    if (auto cursor = m_event.GetObject(kCursor)) cursor->SetVisible(0);
    if (m_sell)
        m_event.sellChoice = static_cast<std::int16_t>(m_cursor);
    else
        m_event.mainChoice = static_cast<std::int16_t>(m_cursor);
    m_resume = Event_33CoSelCsrLocal::kSyncStop;
}

bool Event_33::CoSelCsr::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_33CoSelCsrLocal;
    for (;;) {
        switch (m_resume) {
        case L::kSyncStart:
            m_resume = L::kSetup;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), m_event.OperatingPlayer(), false))
                return true;
            continue;
        case L::kSetup: {
            // The cursor stays within its stops, whatever it was left at (a cancel leaves -1).
            m_count = std::clamp(m_count, 1, static_cast<int>(m_stops.size()));
            m_cursor = std::clamp(m_cursor, 0, m_count - 1);
            m_targetX = m_stops[std::size_t(m_cursor)];
            if (auto cursor = m_event.CreateSpriteObjectAt(kCursor, kCursorSheet, L::kCursorSequence,
                                                           m_targetX, kCursorY, L::kCursorFlags))
                cursor->SetVisible(1);
            m_resume = L::kPoll;
            continue;
        }
        case L::kPoll: {
            if (net::SyncGamepadInstance().SyncInput()) return true;
            m_hold = 0;
            m_trigger = 0;
            if (Game::AutoInputFlag != 0) {
                // The computer walks to its panel; one beyond the stops means the last.
                const int target = std::min(static_cast<int>(Game::CpuAnswerNo), m_count - 1);
                m_hold = L::CpuWalk(m_cursor, target < 0 ? -1 : target);
                if (m_hold == 0) {
                    m_wait = L::kComputerWait;
                    m_resume = L::kAutoWait;
                    return true;
                }
            } else {
                const Gamepad& pad = GamepadInstance();
                m_hold = pad.GetHold();
                m_trigger = pad.GetTrigger();
            }
            if (!Poll()) {
                if (m_resume == L::kPoll) return true;
                continue;
            }
            m_trail = 1;
            m_resume = L::kMove;
            continue;
        }
        case L::kAutoWait:
            if (--m_wait > 0) return true;
            m_hold = 0;
            m_trigger = Game::CpuAnswerNo < 0 ? L::kCancel : L::kDecide;
            Poll();
            continue;
        case L::kMove: {
            const int x = CursorX();
            const int last = std::min(m_trail - 1, L::kTrailCopies);
            if (x != m_targetX) {
                if (m_trail <= L::kTrailCopies) {
                    // Each copy starts where the one before it (the cursor for the first) stands.
                    const QXFramework::S2DObject* ahead = L::Sprite(m_event, kCursor + m_trail - 1);
                    const int grey = 128 - 10 * m_trail;
                    if (auto copy =
                            m_event.CreateSpriteObjectAt(kCursor + m_trail, kCursorSheet, L::kCursorSequence,
                                                         ahead ? ahead->GetX() : x, kCursorY, L::kTrailFlags))
                        copy->SetColor(
                            PackColor(std::uint32_t(grey), std::uint32_t(grey), std::uint32_t(grey), 255));
                }
                // Towards the target by the step, the last one no further than the target.
                const int distance = m_targetX - x;
                const int step = std::clamp(distance, -std::abs(m_step), std::abs(m_step));
                for (int id = kCursor; id <= kCursor + last; ++id)
                    if (QXFramework::S2DObject* object = L::Sprite(m_event, id)) object->MoveX(step);
                ++m_trail;
                return true;
            }
            // On the target: the copies join it and vanish.
            for (int id = kFirstTrail; id <= kCursor + last; ++id)
                if (QXFramework::S2DObject* copy = L::Sprite(m_event, id)) {
                    copy->SetX(m_targetX);
                    copy->SetVisible(0);
                }
            m_resume = L::kPoll;
            return true;
        }
        case L::kSyncStop:
            m_resume = L::kEnd;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case L::kEnd:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Event
