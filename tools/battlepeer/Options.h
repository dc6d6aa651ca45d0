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
    // The attack and defence magic (`m_atk`, `m_def`) of players 0 and 1; negative: the record's own.
    // A player given an attack magic can cast it three times.
    int attackMagic[2] = {-1, -1};
    int defenceMagic[2] = {-1, -1};
    // The command player 0 or 1 uses when it acts ("skill", "magic" or "attack"); empty: chosen by
    // the hands. The other side then defends, with its defence magic when it has one.
    std::string commands[2];
};

} // namespace BattlePeer
