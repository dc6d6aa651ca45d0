// The battle status identifier: every status of the battle is given through one of these values.
#pragma once

namespace Battle {

enum BST : int {
    BST_SLEEP = 0,
    BST_CURSE = 1,
    BST_ACCUM = 2,
    BST_STOOD = 3,
    BST_CONCENT = 4,
    BST_FOOTWORK = 5,
    BST_AM_SEAL = 6,
    BST_DM_SEAL = 7,
    BST_CONFUSION = 8,
    BST_PANIC = 9,
    BST_STONE = 10,
    BST_CHARM = 11,
    BST_DISAPEAR = 12,
    BST_CONFIDENT = 13,
    BST_MAKI = 14,
    BST_HARD = 15,
    BST_PLAYDUMB = 16,
    BST_ESCAPE = 17,
    BST_WEAKNESS = 18,
    BST_POISON = 19,
    BST_DISEASE = 20,
    BST_BITE = 21,
    BST_SEIZE = 22,
    BST_WARCRY = 23,
    BST_STOP = 24,
};

inline constexpr int kStatusCount = 25;

} // namespace Battle
