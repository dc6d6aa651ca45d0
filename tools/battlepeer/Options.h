// What a battle peer is told on its command line.
#pragma once

#include <cstdint>
#include <string>

namespace BattlePeer {

struct Options {
    std::string lobby = "127.0.0.1:27600";
    std::string role;                                  // "owner" or "member"
    std::string mode = "battle";                       // "battle", "leave" or "stay"
    std::string leaveAt = "Battle::CoBcmdSelCommand"; // leave mode: the coroutine type that cuts the link
    std::uint32_t seed = 1;
    // Not negative: both players start the battle with this many hit points.
    int hp = -1;
    // "mixed" (the seeded script's presses every few frames) or "patient" (presses of the seeded
    // script, each made once the game has stood still for a while and chosen by where it stands).
    std::string presses = "mixed";
    long timeoutMs = 20000;
    // The classes (Param `type`) of players 0 and 1; negative: the record's own.
    int classes[2] = {-1, -1};
    // Every command choice is set: the acting side uses its special skill, the other defends.
    bool skills = false;
};

} // namespace BattlePeer
