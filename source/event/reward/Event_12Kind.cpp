/*
 * Runs the shared reward roulette over a fixed number of kind rows. The entry method starts a
 * coroutine on the caller's behaviour, the base class moves and stops the cursor, and the row it
 * stops on is stored in the event as kindNo. The giver roulette reads that value to build its own
 * list.
 */
#include "event/reward/Event_12CoKind.h"

#include "event/rules/RewardRouletteRules.h"
#include "game/script/GameBehaviour.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_12KindLocal {

constexpr int kX = 256, kY = 72, kHeight = 336, kStyle = 0;
constexpr int kCursorX = -128;
constexpr TextID kKinds = 1736;
constexpr int kOpenNoWait = 0x8000;

} // namespace Event_12KindLocal

bool Event_12::kind(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoKind>(*this));
    return true;
}

Event_12::CoKind::CoKind(Event_12& event)
    : RewardRoulette(kCursor, Event_12KindLocal::kCursorX), m_event(event) {}

bool Event_12::CoKind::WriteWindow(QXFramework::Behaviour& self) {
    // m_line makes the creation and the typing happen on the first call alone; the call after the
    // typing skips straight to enabling the window.
    if (m_line++ == 0) {
        self.WindowCreate(kWindowSlot, Event_12KindLocal::kX, Event_12KindLocal::kY,
                          unsigned(RewardRouletteRules::KindWindowWidth(CurrentLanguage)),
                          Event_12KindLocal::kHeight, Event_12KindLocal::kStyle);
        if (self.WindowTextOutStringId(kWindowSlot, Event_12KindLocal::kKinds,
                                       QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
            return true;
    }
    self.WindowEnable(kWindowSlot, Event_12KindLocal::kOpenNoWait);
    return false;
}

int Event_12::CoKind::Rows() const {
    return RewardRouletteRules::kKindRows;
}

std::uint32_t Event_12::CoKind::AutoStopDraw() {
    return CRandom::Rand();
}

void Event_12::CoKind::Stopped() {
    m_event.kindNo = position;
}

} // namespace Event
