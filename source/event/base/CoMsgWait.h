// The message-and-wait of an event: opens the message window (or clears it), types the text with the
// event's named arguments once, waits for the voice, then by its flags for a key (0x20) or a yes/no
// answer (0x40), and leaves the answer and the speaker state in the event. The decision sync keeps
// online machines in step around it; the window stays open for the event to close.
#pragma once

#include "event/base/EventBehaviour.h"

namespace Event {

class EventBehaviour::CoMsgWait : public QXFramework::Behaviour::Co {
public:
    CoMsgWait(EventBehaviour& event, TextID text, int flags);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool Finish(const QXFramework::Behaviour::Ptr& owner);

    EventBehaviour& m_event;
    TextID m_text;
    int m_flags;
    // Whether this wait started the decision sync (none ran before it) and so stops it.
    bool m_ownsSync;
};

} // namespace Event
