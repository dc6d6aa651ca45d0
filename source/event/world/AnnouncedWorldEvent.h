// A weekly world event that opens as most of them do: the guide calls out (the exclamation) and then
// announces what has happened, each with the event's voice keys and face styles. What comes before
// and after the two words is the event's own.
#pragma once

#include "event/world/WorldEvent.h"

#include <cstdint>

namespace Event {

class AnnouncedWorldEvent : public WorldEvent {
public:
    // The voice keys of the two words, the exclamation and the announcement with their face styles.
    struct Words {
        int voice1;
        int voice2;
        TextID exclaim;
        int exclaimStyle;
        TextID announce;
        int announceStyle;
    };

protected:
    AnnouncedWorldEvent(int eventNo, Words words, TimedSound sound = {}, std::int16_t soundTimer = 0);

    // Runs once, before the first word (a wipe that the words then report).
    virtual void BeforeWords() {}
    // The event's steps after the two words, one resume point each (`phase`, 0 the first); true
    // while they run.
    virtual bool AfterWords(const QXFramework::Behaviour::Ptr&) { return false; }

    int phase = 0;

private:
    bool Steps(const QXFramework::Behaviour::Ptr& self) final;

    Words m_words;
};

} // namespace Event
