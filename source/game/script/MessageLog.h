// Where the board's message coroutines report every message they show: the text id when one was
// given (else -1) and the text, the flags, the arguments and the face. The game binds nothing; a
// test binds a recorder through Utility::Service<Game::IMessageLog>::Scope.
#pragma once

#include "framework/text/CStringBase.h"

#include <cstdint>
#include <string>

namespace Game {

struct ShownMessage {
    std::int32_t textId = -1;
    std::string text;
    int flags = 0;
    String::CStringBase::Args args;
    // The face portrait, -1 for none.
    int face = -1;
};

class IMessageLog {
public:
    virtual ~IMessageLog() = default;
    virtual void Shown(const ShownMessage& message) {}
};

} // namespace Game
