/*
 * Turns a table entry into a voice, a pose and a message, in that order and within one call;
 * SayLineAt adds the bounds check that ends a table.
 */
#include "event/story/AnnouncementLine.h"

#include "event/god/Event_G2.h"
#include "framework/script/SoundPlayer.h"

namespace Event {

bool SayLine(Event_G1& event, const AnnouncementLine& line, bool goddess) {
    if (line.voiceKey1 != AnnouncementLine::kNone)
        QXFramework::PlayVoiceByKey(line.voiceKey1, line.voiceKey2, line.voiceGroup);
    if (line.pose != AnnouncementLine::kNone) {
        // An event that is not an Event_G2 falls back to GodAnime.
        auto* scene = goddess ? dynamic_cast<Event_G2*>(&event) : nullptr;
        if (scene)
            scene->GoddessAnime(line.pose);
        else
            event.GodAnime(line.pose);
    }
    return event.MsgWait(line.text, line.flags, line.mode);
}

bool SayLineAt(Event_G1& event, std::span<const AnnouncementLine> lines, int index, bool goddess) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return false;
    // The result is dropped: true from here means that the line existed, not that a message was
    // pushed.
    SayLine(event, lines[static_cast<std::size_t>(index)], goddess);
    return true;
}

} // namespace Event
