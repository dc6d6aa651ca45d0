/*
 * Runs a fixed opening of two messages through fall-through steps and then leaves every further
 * call to the derived event's AfterWords.
 */
#include "event/world/AnnouncedWorldEvent.h"

namespace Event {

namespace AnnouncedWorldEventLocal {

enum Step : int { kExclaim = 0, kAnnounce, kAfterWords };

} // namespace AnnouncedWorldEventLocal

AnnouncedWorldEvent::AnnouncedWorldEvent(int eventNo, Words words, TimedSound sound, std::int16_t soundTimer)
    : WorldEvent(eventNo, sound, soundTimer), m_words(words) {}

bool AnnouncedWorldEvent::Steps(const QXFramework::Behaviour::Ptr& self) {
    switch (step) {
    case AnnouncedWorldEventLocal::kExclaim:
        BeforeWords();
        SetFaceVoice(m_words.voice1, m_words.voice2);
        // Advanced before the message can yield, so BeforeWords runs only once.
        step = AnnouncedWorldEventLocal::kAnnounce;
        if (Exclaim(m_words.exclaim, m_words.exclaimStyle)) return true;
        [[fallthrough]];
    case AnnouncedWorldEventLocal::kAnnounce:
        step = AnnouncedWorldEventLocal::kAfterWords;
        if (Announce(m_words.announce, m_words.announceStyle)) return true;
        [[fallthrough]];
    // step stays at kAfterWords, so AfterWords is called again until it returns false and has to
    // keep its own place in phase.
    default:
        return AfterWords(self);
    }
}

} // namespace Event
