#pragma once

#include <array>

namespace GameWork {

// Starting values of a new player by job (0-7).
struct JobBase {
    int m_item;
    int m_magic;
    int attack;
    int defence;
    int magic;
    int speed;
    int physique;
};

// Columns: item capacity, magic capacity, attack, defence, magic, speed and physique bases.
inline constexpr std::array<JobBase, 8> JobBaseTable = {{
    {10, 10, 4, 2, 1, 1, 2},
    {10, 10, 1, 3, 2, 1, 3},
    {8, 12, 2, 1, 4, 1, 2},
    {12, 8, 2, 1, 1, 4, 2},
    {12, 12, 2, 1, 2, 1, 4},
    {10, 10, 3, 4, 1, 1, 1},
    {10, 10, 3, 1, 2, 3, 1},
    {10, 10, 2, 2, 2, 2, 2},
}};

} // namespace GameWork
