// The success percent of each special skill (ability id 0-35), and the guard treasures: each one of
// them that the target holds lowers the success of its skills by 5.
#pragma once

#include <array>

namespace Battle {

inline constexpr int kSkillCount = 36;

inline constexpr std::array<int, kSkillCount> SkillSuccessTable = {
    100, // 0 none
    95,  // 1 Power Bide
    75,  // 2 Perfect Health
    95,  // 3 Magic Bide
    60,  // 4 Caltrops
    95,  // 5 Play Dumb
    70,  // 6 Solidify
    95,  // 7 Copycat
    90,  // 8 Slip Away
    25,  // 9 Inferno
    90,  // 10 Brace
    90,  // 11 Speed God
    50,  // 12 Poison
    50,  // 13 Weaken
    50,  // 14 (no skill)
    25,  // 15 Petrify
    25,  // 16 (no skill)
    75,  // 17 Bite
    75,  // 18 Chomp
    50,  // 19 Vanish
    80,  // 20 Equipment Strike
    80,  // 21 Neck Strike
    50,  // 22 Charm
    20,  // 23 Tickle
    50,  // 24 Roar
    25,  // 25 Fear
    40,  // 26 Sing
    25,  // 27 Iron-Slicing Sword
    90,  // 28 Steal
    75,  // 29 Magic Attract
    80,  // 30 Transform
    75,  // 31 Blood Siphon
    90,  // 32 Healing Light
    75,  // 33 Exploit
    50,  // 34 Vital Strike
    75,  // 35 Rampage
};

// A treasure that guards against one or two skills (-1: no second skill).
struct GuardTreasure {
    int treasure;
    int skill;
    int otherSkill;
};

inline constexpr int kGuardPercentPerTreasure = 5;

inline constexpr std::array<GuardTreasure, 12> GuardTreasureTable = {{
    {59, 22, 25}, // Chakra: Charm, Fear
    {60, 24, 26}, // Earplugs: Roar, Sing
    {61, 28, 29}, // Silver Chain: Steal, Magic Attract
    {62, 12, -1}, // Pure Statue: Poison
    {63, 17, 18}, // Red Bottle: Bite, Chomp
    {64, 13, -1}, // Heal Band: Weaken
    {65, 15, -1}, // Magnecklace: Petrify
    {66, 33, 34}, // Sweetsop: Exploit, Vital Strike
    {67, 20, -1}, // Mythril Band: Equipment Strike
    {68, 31, -1}, // Red Diamond: Blood Siphon
    {69, 21, -1}, // Zorid's Armlet: Neck Strike
    {70, 23, -1}, // Sourbug: Tickle
}};

} // namespace Battle
