/*
 * Turns recorded messages into readable lines, Last choosing the tail of the list and Describe
 * wording each message.
 */
#include "support/MessageRecorder.h"

#include <sstream>

namespace TestSupport {

std::string MessageRecorder::Describe(const Game::ShownMessage& message) {
    std::ostringstream out;
    if (message.textId >= 0)
        out << "text " << message.textId;
    else
        out << '"' << message.text << '"';
    // Only the flags are in hex; std::dec sets the stream back for the face number.
    out << " flags 0x" << std::hex << message.flags << std::dec;
    if (!message.args.empty()) {
        out << " args";
        for (const auto& arg : message.args) {
            out << ' ';
            if (!arg.name.empty()) out << arg.name << '=';
            out << '"' << arg.value << '"';
        }
    }
    if (message.face >= 0) out << " face " << message.face;
    return out.str();
}

std::string MessageRecorder::Last(std::size_t count) const {
    std::string out;
    // With 5 messages and a count of 3 this starts at index 2. The sizes are compared first
    // because the unsigned difference would wrap for a larger count.
    const std::size_t first = messages.size() > count ? messages.size() - count : 0;
    for (std::size_t i = first; i < messages.size(); ++i)
        out += "  " + Describe(messages[i]) + "\n";
    return out.empty() ? "  (none)\n" : out;
}

} // namespace TestSupport
