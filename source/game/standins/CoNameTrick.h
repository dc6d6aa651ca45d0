// Joke-name renaming, made with an option byte; when it ends, `chosen` is non-zero when a joke name
// was chosen and `name` holds it.
// Stand-in until the name-entry screens: it chooses the first name of its placeholder list in its
// first step, so that the rename always ends.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <string>

namespace Game {

class CoNameTrick : public QXFramework::Behaviour::Co {
public:
    explicit CoNameTrick(std::uint8_t option) : option(option) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        // Placeholder joke name until the joke-name list lands.
        name = "Mudpie";
        chosen = 1;
        m_resume = kFinished;
        return false;
    }

    std::uint8_t option;
    int chosen = 0;
    std::string name;
};

} // namespace Game
