// The end of the weekly state at the first turn of a week: every player due for the devil's death
// goes through it first, then the state that a weekly world event put the board in ends (kind 3,
// the hibernation, wakes every monster) and is announced on the board around the castle square.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoCheckWeekEvent : public QXFramework::Behaviour::Co {
public:
    // The message that ends weekly state kind, 0 for a kind without one (0, or above 7).
    static int EndText(int kind);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_index = 0;
    int m_text = 0;
};

} // namespace Game
