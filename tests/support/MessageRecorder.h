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

// The text ids of the messages shown, in order.
inline std::vector<int> TextIds(const MessageRecorder& recorder) {
    std::vector<int> ids;
    for (const Game::ShownMessage& m : recorder.messages)
        ids.push_back(m.textId);
    return ids;
}

// The argument values of the first message with text id `id`, empty when it was not shown.
inline std::vector<std::string> ArgsOf(const MessageRecorder& recorder, int id) {
    std::vector<std::string> values;
    for (const Game::ShownMessage& m : recorder.messages)
        if (m.textId == id) {
            for (const auto& arg : m.args)
                values.push_back(arg.value);
            break;
        }
    return values;
}

} // namespace TestSupport
