// The battle forecast after an exchange in which both fighters still stand: for the next meeting of
// the same two fighters it rates four kinds of attack in each direction, waits for a press of a
// human who operates one of the sides (or a virtual press) and fades to black. It changes no game
// record; its ratings draw from CRandom as the damage rules do, in the same order on every machine.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBnxMain : public QXFramework::Behaviour::Co {
public:
    CoBnxMain() = default;
    bool operator()(QXFramework::Behaviour::Ptr self) override;
};

} // namespace Battle
