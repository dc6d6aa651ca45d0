// The god's mid-chapter remarks (event 8): in chapters 3, 5, 7, 8, 9 and 10 the god (the goddess
// in chapter 8) enters and says a few lines; in chapter 7 the lights have gone out, so the run ends
// with the black flash; in chapter 10 he names the player the Overlord has turned. Any other chapter
// ends at once. The event loads nothing of its own and draws nothing from CRandom.
#pragma once

#include "event/god/Event_G2.h"
#include "event/story/AnnouncementLine.h"

#include <memory>
#include <span>

namespace Event {

class Event_14 : public Event_G2 {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The script: the chapter of TURN `story`, read on every resume.
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // A chapter: who enters with which pose and zoom, whether the darkness flash is asked for
    // first, and the lines.
    struct Chapter {
        bool goddess = false;
        int pose = 0;
        int zoom = 0;
        bool endFlash = false;
        std::span<const AnnouncementLine> lines;
    };

protected:
    explicit Event_14(int eventNo);

private:
    bool Story03();
    bool Story05();
    bool Story07();
    bool Story08();
    bool Story09();
    bool Story10();
    // Enters, says the lines one a step, ends; `beforeLine` prepares line n's text arguments.
    bool PlayChapter(const Chapter& chapter, void (Event_14::*beforeLine)(int) = nullptr);
    // Chapter 10: the turned player's name twice for the first line, once for the second.
    void TurnedPlayerArgs(int line);
    bool End();
};

} // namespace Event
