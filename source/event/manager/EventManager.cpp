// Stand-in bodies until the manager lands.
#include "event/manager/EventManager.h"

namespace Event {

EventManager::EventManager(int n) : eventNo(n) {}

std::shared_ptr<EventManager> EventManager::Create(int n) {
    return QXFramework::Behaviour::Create<EventManager>(n);
}

bool EventManager::operator()(QXFramework::Behaviour::Ptr) {
    m_resume = kFinished;
    return false;
}

void EventManager::LoadEntry() {}
void EventManager::SelectEventBGM() {}
std::shared_ptr<EventManager::SendData> EventManager::ReceiveSendData() {
    return nullptr;
}

int EventBGMNo(int) {
    return -1;
}

} // namespace Event
