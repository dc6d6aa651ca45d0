/*
 * Runs an event manager as a coroutine of the calling behaviour. The first call puts the manager
 * into the caller's Main and starts it; later calls only wait until its coroutine stack is empty,
 * then take it out again.
 */
#include "event/manager/CoEvent.h"

#include "event/base/EventWork.h"
#include "framework/script/Main.h"

#include <cstdio>

namespace Event {

namespace CoEventLocal {
constexpr int kRunning = 1;
} // namespace CoEventLocal

EventManager::CoEvent::CoEvent(int n) : m_manager(EventManager::Create(n)) {}

EventManager::CoEvent::~CoEvent() {
    // A run dropped before its end (the board mode left) takes the manager out of Main with it.
    if (m_main && m_manager) {
        m_manager->RemoveEvent();
        m_main->RemoveBehaviour(m_manager);
    }
}

bool EventManager::CoEvent::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        m_main = self ? self->GetMain() : nullptr;
        if (!m_main) {
            std::fprintf(stderr, "Event::EventManager: the calling behaviour belongs to no Main; no event runs\n");
            Work.lastFollowUp = 0;
            m_resume = kFinished;
            return false;
        }
        m_main->AddBehaviour(m_manager);
        // Emptied before Start, so that the Empty test on later calls sees only this run's
        // coroutines.
        m_manager->GetCoroutines().Clear();
        m_manager->Start();
        m_resume = CoEventLocal::kRunning;
        return true;
    }
    if (m_resume == CoEventLocal::kRunning && !m_manager->GetCoroutines().Empty()) return true;
    if (m_main) m_main->RemoveBehaviour(m_manager);
    // Null from here on, so the destructor does not remove the manager a second time.
    m_main = nullptr;
    m_resume = kFinished;
    return false;
}

} // namespace Event
