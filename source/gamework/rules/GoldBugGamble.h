// The Gold Bug's double-or-nothing: one CRandom draw after its glitter decides whether the user's
// money is doubled (within the money limit, a debt too) or lost, and the pose the user takes: the
// pleased pose when the gamble pays (doubled savings, a lost debt), the dismayed one otherwise.
#pragma once

#include <cstdint>

namespace GameWork {

struct GoldBugOutcome {
    int money = 0;
    // The pose of Game::PlayerObject before the money changes: 15 pleased, 20 dismayed.
    int motion = 0;
    bool operator==(const GoldBugOutcome&) const = default;
};

inline constexpr int kGoldBugPleased = 15;
inline constexpr int kGoldBugDismayed = 20;

// The outcome for money from the gamble's draw: an odd draw doubles it (clamped to
// -999999999 .. 999999999), an even one takes it all.
GoldBugOutcome GoldBugGamble(int money, std::uint32_t draw);

} // namespace GameWork
