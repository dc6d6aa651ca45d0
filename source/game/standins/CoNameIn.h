// Free name entry, started with an initial name; when it ends, `confirmed` is non-zero when a name
// was confirmed and `name` holds the entered name.
// Stand-in until the name-entry screens: it confirms the initial name unchanged in its first step,
// or "Player" when there is none (an empty name is no name), so that a new player can be made.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace Game {

class CoNameIn : public QXFramework::Behaviour::Co {
public:
    // step: the cursor's move step of the entry grid (kept for the real entry).
    CoNameIn(std::string initial, int step) : name(std::move(initial)), step(step) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (name.empty()) name = "Player";
        confirmed = 1;
        m_resume = kFinished;
        return false;
    }

    std::string name;
    int step;
    int flags = 0;
    int confirmed = 0;
};

} // namespace Game
