/*
 * Creates a StubEvent from eventNo and bgNo, ignoring the third argument.
 */
#include "event/standins/StubEvent.h"

namespace Event {

std::shared_ptr<EventBehaviour> StubEvent::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<StubEvent>(eventNo, bgNo);
}

} // namespace Event
