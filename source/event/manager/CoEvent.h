// One event run on a board behaviour's stack: the manager joins the behaviour's Main for the run,
// and the coroutine ends once the manager's script has ended and the manager has left Main.
#pragma once

#include "event/manager/EventManager.h"

#include <memory>

namespace Event {

class EventManager::CoEvent : public QXFramework::Behaviour::Co {
public:
    explicit CoEvent(int n);
    ~CoEvent() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    const std::shared_ptr<EventManager>& GetManager() const { return m_manager; }

private:
    std::shared_ptr<EventManager> m_manager;
    QXFramework::Main* m_main = nullptr;
};

} // namespace Event
