// Decides a surrender at the start of an action: when the defending side chose surrender and gets
// away, the message window closes, the surrendering fighter is marked (a player's status entry 23
// becomes 2, a monster's hp 0) and the surrender flag becomes 2; otherwise it is 0.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoComSurrender : public QXFramework::Behaviour::Co {
public:
    CoComSurrender(int actingSide, int otherSide) : m_acting(actingSide), m_other(otherSide) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_acting;
    int m_other;
};

} // namespace Battle
