// The CRandom draws of the field items' presentations: where the Elixir's sparks fly and how its
// twinkles fall, where the Gold Bug's glitter lands, and where the Field Warp's sparkles and burst
// go. Every machine of an online game plays the same presentation, so each function draws exactly as
// often, and in the order, given.
#pragma once

namespace GameWork::ItemSparkDraws {

// A spark flying out of the Elixir's glow: its sequence, palette row, target and step.
struct ElixirSpark {
    int sequence = 0;
    int palette = 0;
    int x = 0;
    int y = 0;
    int step = 0;
    bool operator==(const ElixirSpark&) const = default;
};
// Six draws: a = Rand & 1 (sequence 3a + 3), the palette Rand & 3, b = Rand & 1; b = 0 aims at the
// top or bottom edge (x = Rand % 320 - 160, then y = 128 for an even draw, else -128), b = 1 at the
// left or right edge (x = 180 for an even draw, else -180, then y = (Rand & 255) - 128); the step
// Rand % 3 + 3.
ElixirSpark DrawElixirSpark();

// A twinkle over the Elixir's user: y0 = Rand & 63, x0 = Rand & 63, c = Rand & 1; placed at
// (x0 - 32, y0 - 36) in sequence 3c + 5.
struct Twinkle {
    int sequence = 0;
    int x = 0;
    int y = 0;
    bool operator==(const Twinkle&) const = default;
};
Twinkle DrawElixirTwinkle();

// A glitter of the Gold Bug: K = Rand, L = Rand; placed at (L % 48 - 24, -(K % 48)).
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
Point DrawGoldBugGlitter();

// Whether the Field Warp adds a sparkle this ripple step: Rand % 10 == 0.
bool DrawWarpSparkleChance();
// The sparkle: y = Rand % 48 - 48, then x = Rand % 48 - 24, then the sequence (Rand % 2) × 2.
Twinkle DrawWarpSparkle();

// A spark of the Field Warp's burst: step = Rand % 3 + 3; then an odd draw sends it to a side edge
// (x = -180 for an odd draw, else 180; y = Rand % 280 - 140), an even one to the top or bottom
// (x = Rand % 360 - 180; y = -140 for an odd draw, else 140); last the sequence 10 + Rand % 2.
struct BurstSpark {
    int step = 0;
    int x = 0;
    int y = 0;
    int sequence = 0;
    bool operator==(const BurstSpark&) const = default;
};
BurstSpark DrawWarpBurstSpark();

} // namespace GameWork::ItemSparkDraws
