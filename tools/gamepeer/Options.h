// What a game peer is told on its command line.
#pragma once

#include <cstdint>
#include <string>

namespace GamePeer {

struct Options {
    std::string lobby = "127.0.0.1:27600";
    std::string role; // "owner" or "member"
    // The game's generator seed, set on every machine as the title comes.
    std::int32_t seed = 1;
    // The humans of the group (one a machine): 2 or 3; the composition is two humans and two
    // computer players, or three humans and one computer player.
    int humans = 2;
    // Not negative: this machine cuts its lobby link as the turn with this number starts.
    int cutAtTurn = -1;
    long timeoutMs = 600000;
    // Prints the setup stack whenever it changes ("setup ...").
    bool trace = false;
    // The owner opens a password group and the members type its password (ＡＡＡ).
    bool password = false;
    // Not empty: the program runs on the renderer and writes a picture of every setup screen it
    // comes to into this folder (for a person to look at), with the texts out of place.
    std::string shots;
};

} // namespace GamePeer
