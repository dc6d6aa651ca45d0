// The goddess's offers, which stand in for the god's reward: after her entrance she offers the
// current player one thing another player owns after another (money, goods, equipment, a village,
// a treasure, in that order from a drawn kind that is never treasure), each as a yes/no question.
// On yes she takes it from its owner and hands it over, unless she withdraws the offer (one in 16);
// on no she goes on with the next kind. She grumbles at the tenth refusal and leaves at the
// fifteenth, and leaves at once when the first five kinds she looks at are owned by nobody.
//
// A computer player answers by GoddessOfferRules, preset in Game::CpuAnswerNo before each question.
// The game record changes only when an accepted offer is handed over.
#pragma once

#include "event/reward/Event_12.h"

#include <string>
#include <vector>

namespace Event {

class Event_12::CoGoddess : public QXFramework::Behaviour::Co {
public:
    // Draws the first kind.
    explicit CoGoddess(Event_12& event);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Category() const { return category; }
    int Refusals() const { return refusals; }
    int Owner() const { return owner; }
    int Id() const { return id; }

private:
    // Draws the owner of an offer of `kind` and the thing; presets the computer's answer. False when
    // no owner qualifies.
    bool PickOffer(int kind);
    // The offer's text arguments: the thing, or the owner and the thing.
    std::vector<QXFramework::String_Arg> ThingArgs() const;
    // Takes what the player accepted from its owner; true when a goods scene was pushed.
    bool HandOver(QXFramework::Behaviour& self);
    bool End() {
        m_resume = kFinished;
        return false;
    }

    Event_12& m_event;
    int category = 0;
    int emptyKinds = 0;
    int refusals = 0;
    int attempts = 0;
    int owner = -1;
    int id = -1;
    int mood = 0;
    int kind = 0;
    TextID textId = 0;
    // The name of the offered goods, equipment or treasure.
    std::string thingName;
    int amount = 0;
};

} // namespace Event
