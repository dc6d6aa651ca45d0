// Records every message the board shows (through Game::IMessageLog) while it lives.
#pragma once

#include "foundation/core/Service.h"
#include "game/script/MessageLog.h"

#include <string>
#include <vector>

namespace TestSupport {

class MessageRecorder : public Game::IMessageLog {
public:
    MessageRecorder() : m_scope(*this) {}
    void Shown(const Game::ShownMessage& message) override { messages.push_back(message); }
    // The last count messages, one a line: the text id (or the text), flags, arguments and face.
    std::string Last(std::size_t count) const;
    static std::string Describe(const Game::ShownMessage& message);

    std::vector<Game::ShownMessage> messages;

private:
    Utility::Service<Game::IMessageLog>::Scope m_scope;
};

} // namespace TestSupport
