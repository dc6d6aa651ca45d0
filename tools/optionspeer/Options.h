// What an options peer is told on its command line.
#pragma once

#include <string>

namespace OptionsPeer {

struct Options {
    std::string lobby = "127.0.0.1:27600";
    std::string role;                // "owner" or "member"
    std::string scenario = "shared"; // "shared", "leave" or "endall"
    int machines = 2;                // the machines of the group: 2 or 3
    long timeoutMs = 60000;
};

} // namespace OptionsPeer
