// The CRandom draws of the status spells' presentations: where Cobra Strike's snakes come from and
// in which colours, where Sleepy Time's sheep start and how their trails jitter, where Fraidy Cat's
// sparks and the Nonap Beast's particles land, and when a ghost wails. Every machine of an online
// game plays the same presentation, so each function draws exactly as often, and in the order, given.
#pragma once

#include <array>

namespace GameWork::StatusSpellDraws {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A row of Cobra Strike's snake table: the sequence it plays, where it starts (x, y) and its step.
struct SnakeRow {
    int sequence, x, y, dx, dy;
};
inline constexpr std::array<SnakeRow, 6> kSnakeRows{{
    {2, 112, 8, -1, 0},
    {0, -112, 8, 1, 0},
    {2, 96, -40, -1, 1},
    {0, -96, -40, 1, 1},
    {2, 96, 56, -1, -1},
    {0, -96, 56, 1, -1},
}};
struct Snake {
    int row = 0;
    int palette = 0;
    bool operator==(const Snake&) const = default;
};
// Six snakes: for each, Rand() % 6 until a row no earlier snake has, then Rand() % 3 for its
// palette row.
std::array<Snake, 6> DrawSnakes();

// Where Sleepy Time's 19 sheep stand in their flock, before they are moved in from the right.
inline constexpr std::array<Point, 19> kSheepFlock{{
    {210, 48}, {250, 48}, {290, 48}, {190, 24}, {230, 24}, {270, 24}, {310, 24}, {170, 0}, {210, 0}, {250, 0},
    {290, 0}, {330, 0}, {190, -24}, {230, -24}, {270, -24}, {310, -24}, {210, -48}, {250, -48}, {290, -48},
}};
// The sheep's starting places: per sheep a draw for y (flock y + Rand() % 16), then one for x
// (flock x + 160 + 2 × (Rand() % 8)).
std::array<Point, 19> DrawSheep();
// A sheep trail's vertical jitter: Rand() % 12 - 6.
int DrawTrailJitter();

// A Fraidy Cat spark: y = Rand() % 48 first, then x = Rand() % 48 - 24.
Point DrawSpark();
// Whether the ghosts wail this frame: Rand() % 32 == 0.
bool DrawWail();

// Where a Nonap Beast particle flies: x = -(Rand() % 48) first, then y = Rand() % 32 + 16.
Point DrawNonapParticle();

} // namespace GameWork::StatusSpellDraws
