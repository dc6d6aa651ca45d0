// A board event run by number.
// Stand-in until the event system: every event ends in its first step; the landing-event chooser
// (event 12) chooses no event (Event::Work.lastFollowUp 0, no event battle asked for).
#pragma once

#include "event/base/EventWork.h"
#include "event/EventWords.h"
#include "framework/script/Behaviour.h"

namespace Event {

class CoBoardEvent : public QXFramework::Behaviour::Co {
public:
    static constexpr int kLandingEventChooser = 12;

    explicit CoBoardEvent(int number) : number(number) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (number == kLandingEventChooser) {
            Work.lastFollowUp = kNoEvent;
            EventBattleRequest = 0;
        }
        m_resume = kFinished;
        return false;
    }

    int number;
};

} // namespace Event
