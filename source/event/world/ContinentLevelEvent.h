// A weekly world event that lowers the villages of one continent (depopulation, earthquake): the
// change as the scene opens, then the guide's cry, the announcement and the continent's line.
#pragma once

#include "event/world/WorldEvent.h"

namespace Event {

class ContinentLevelEvent : public WorldEvent {
public:
    // What the guide says: the voice keys, the cry and the announcement with their face styles,
    // and the line that names the continent.
    struct Lines {
        int voice1;
        int voice2;
        TextID cry;
        int cryStyle;
        TextID announcement;
        int announcementStyle;
        TextID continentLine;
    };

protected:
    ContinentLevelEvent(int eventNo, TimedSound sound, std::int16_t soundStart, const Lines& lines);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    // The change to the continent's villages (continent 0-8).
    virtual void Strike(int continent) = 0;

private:
    Lines m_lines;
};

} // namespace Event
