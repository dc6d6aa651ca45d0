// The objective announcement (event 9): the god (the goddess in chapter 8) tells the players what
// the chapter asks of them, offers to say it again (a computer says no), then shows the destination
// square on the board map, darkened while the lights are out in chapter 7, and reminds them of the
// Objectives command. Chapter 10 shows only the warning about Hell's Door; chapter 0, 11 and any
// other value end at once. The event draws nothing from CRandom.
#pragma once

#include "event/god/Event_G2.h"
#include "event/story/AnnouncementLine.h"

#include <memory>
#include <span>

namespace Event {

class Event_15 : public Event_G2 {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The questions: "say it again?" of the god and of the goddess.
    static constexpr TextID kAgain = 1801;
    static constexpr TextID kGoddessAgain = 1802;
    static constexpr TextID kHellWarning = 3292;

    // A chapter's announcement: who enters (pose, zoom), whether the lights are out, the lines
    // said once, the explanation (said again on yes), the lines after no, the destination square
    // and the closing line.
    struct Objective {
        bool goddess = false;
        int pose = 0;
        int zoom = 0;
        bool endFlash = false;
        std::span<const AnnouncementLine> opening;
        std::span<const AnnouncementLine> explanation;
        std::span<const AnnouncementLine> afterNo;
        int column = 0;
        int row = 0;
        TextID closing = 0;
    };
    // The announcement of chapter 1-9; null for any other value.
    static const Objective* ObjectiveOf(int story);

    // The script: on every resume the requested map becomes the season's board, then the chapter
    // of TURN `story` plays.
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Shows the board map with the destination square at the screen's reference point and a mark
    // on it (darkened while Work.endFlash is set); the caller yields until it has faded in. The map,
    // its objects and the board's draw hook stay for the closing message.
    static bool FieldDisp(Game::GameBehaviour& behaviour, int column, int row);

protected:
    explicit Event_15(int eventNo);

private:
    enum Step : int { kEntered = 1, kOpening, kExplain, kAnswered, kAfterNo, kShown, kClosed, kEnd };

    bool Story(const Objective& objective);
    bool Story10();
    bool End();

    int m_line = 0;
};

} // namespace Event
