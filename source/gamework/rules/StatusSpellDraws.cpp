/*
 * Turns numbers from the shared CRandom generator into rows, places and offsets for spell sprites.
 * The functions keep no state of their own, so the only lasting effect of a call is how far it
 * advances the generator.
 */
#include "gamework/rules/StatusSpellDraws.h"

#include "random/CRandom.h"

namespace GameWork::StatusSpellDraws {

std::array<Snake, 6> DrawSnakes() {
    std::array<Snake, 6> snakes{};
    std::array<bool, 6> taken{};
    for (Snake& snake : snakes) {
        int row = 0;
        do {
            // A row already taken costs one more draw. Six snakes share six rows, so a free row is
            // left for each and the loop can end.
            row = int(CRandom::Rand() % 6u);
        } while (taken[std::size_t(row)]);
        taken[std::size_t(row)] = true;
        snake.row = row;
        snake.palette = int(CRandom::Rand() % 3u);
    }
    return snakes;
}

std::array<Point, 19> DrawSheep() {
    std::array<Point, 19> sheep{};
    for (std::size_t i = 0; i < sheep.size(); ++i) {
        // Inside the braces below, which evaluate left to right, x would take the first number
        // instead of y.
        const int y = int(CRandom::Rand() % 16u);
        const int x = int(CRandom::Rand() % 8u);
        sheep[i] = {kSheepFlock[i].x + 160 + 2 * x, kSheepFlock[i].y + y};
    }
    return sheep;
}

int DrawTrailJitter() {
    // The cast comes before the subtraction, so a remainder of 0 gives -6 instead of wrapping as
    // unsigned.
    return int(CRandom::Rand() % 12u) - 6;
}

Point DrawSpark() {
    const int y = int(CRandom::Rand() % 48u);
    const int x = int(CRandom::Rand() % 48u) - 24;
    return {x, y};
}

bool DrawWail() {
    return CRandom::Rand() % 32u == 0;
}

Point DrawNonapParticle() {
    const int x = -int(CRandom::Rand() % 48u);
    const int y = int(CRandom::Rand() % 32u) + 16;
    return {x, y};
}

} // namespace GameWork::StatusSpellDraws
