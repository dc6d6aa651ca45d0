/*
 * Applies the derived event's change to one continent and then shows three messages in turn. Each
 * step stores its successor before its message, so a yield resumes at the next one and a message
 * that does not wait falls through.
 */
#include "event/world/ContinentLevelEvent.h"

#include "event/base/EventWork.h"
#include "event/world/WorldEventRules.h"

#include <string>

namespace Event {

namespace ContinentLevelEventLocal {

enum Step : int {
    kCry = 0,
    kAnnouncement,
    kContinent,
    kDone,
};

constexpr TextID kContinentNames = 817;
constexpr unsigned kMessageFlags = 0;

} // namespace ContinentLevelEventLocal

ContinentLevelEvent::ContinentLevelEvent(int eventNo, TimedSound sound, std::int16_t soundStart, const Lines& lines)
    : WorldEvent(eventNo, sound, soundStart), m_lines(lines) {}

bool ContinentLevelEvent::Steps(const QXFramework::Behaviour::Ptr&) {
    // Worked out anew on each call because locals do not survive a yield; the first and the third
    // step both need it.
    const int continent = StruckContinent(Work.continentSel);
    switch (step) {
    case ContinentLevelEventLocal::kCry:
        // Struck before any message, and only in this step, so the villages change once.
        Strike(continent);
        SetFaceVoice(m_lines.voice1, m_lines.voice2);
        step = ContinentLevelEventLocal::kAnnouncement;
        if (Exclaim(m_lines.cry, m_lines.cryStyle)) return true;
        [[fallthrough]];
    case ContinentLevelEventLocal::kAnnouncement:
        step = ContinentLevelEventLocal::kContinent;
        if (Announce(m_lines.announcement, m_lines.announcementStyle)) return true;
        [[fallthrough]];
    case ContinentLevelEventLocal::kContinent:
        step = ContinentLevelEventLocal::kDone;
        // Continents 0 to 8 give texts 817 to 825.
        texts[0] = QXFramework::String_Arg(ContinentLevelEventLocal::kContinentNames + continent, std::string()).value.c_str();
        if (MessageWait(m_lines.continentLine, ContinentLevelEventLocal::kMessageFlags,
                        {QXFramework::String_Arg(std::string(texts[0].c_str()))}))
            return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace Event
