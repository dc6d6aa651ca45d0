// The board's death and revival effects under "/Field/Effect/": "EFFECT00_00.spranm" the ordinary
// death (sequences 0 and 1 the falling sparks, 2 and 3 the two figures that come down the beam, 4
// and 5 the same figures as they rise), "EFFECT01_00.spranm" the disaster (sequence 0 the burst, 1
// the shadow that shrinks onto the board), a rock crumbling (sequence 2, a one-shot, which the
// Mattock also breaks a rock with), the Mattock (3 the pick, shown looping, 4 its trail) and the
// Countdown's Reaper (sequence 5 the mark that falls on the target, 6 the Reaper that takes hold of
// it), "EFFECT28_00.spranm" the revival (0-2 the three one-shot bursts, 3 the light, 4 a sparkle
// that plays for 48 frames, so that more than ten of them can be alive at once) and
// "EFFECT28_01.spranm", "EFFECT28_02.spranm" and "EFFECT28_04.spranm", which the revival loads
// beside it: the Panacea's set, Samaritan's and the Antidote's (their sequences where they are made;
// "EFFECT28_03.spranm", the Elixir's, is written by ItemEffects). "EFFECT28_02.spranm" holds
// Samaritan's sequences: 1 and 2 its beats after sequence 0 (each of the three 2 frames of 10
// ticks), 3 the ring that grows over the target (1 frame, shown looping) and 4 a sparkle (3 frames
// of 8 ticks). The beats' lengths decide how many sparkles Samaritan places, each with two CRandom
// draws, so they stay as they are.
// Looping sequences loop; every other sequence ends.
#include "EffectCells.h"

#include <vector>

namespace DeathEffectsLocal {

using namespace DataGen;

constexpr Rgba kSparkGold{255, 230, 120, 255};
constexpr Rgba kSparkWhite{240, 240, 255, 255};
constexpr Rgba kFigure{200, 200, 230, 255};
constexpr Rgba kFigureDark{80, 60, 110, 255};
constexpr Rgba kBurst{255, 120, 40, 255};
constexpr Rgba kShadow{170, 60, 200, 255};
constexpr Rgba kLight{255, 250, 200, 255};
constexpr Rgba kRing{120, 220, 255, 255};
constexpr Rgba kRock{130, 120, 110, 255};
constexpr Rgba kRockDust{200, 190, 170, 255};
constexpr Rgba kHandle{150, 100, 50, 255};
constexpr Rgba kMattockHead{190, 200, 215, 255};
constexpr Rgba kTrail{150, 200, 255, 255};
constexpr Rgba kCure{170, 255, 190, 255};
constexpr Rgba kAntidote{255, 200, 240, 255};

// The Mattock's pick, 32 x 32: a wooden handle across the cell under a curved iron head.
Cell Mattock() {
    return {32,
            [](Canvas& c, int l, int t) {
                c.Fill(l + 14, t + 8, 4, 22, kHandle);
                c.Fill(l + 3, t + 4, 26, 5, kMattockHead);
                c.Fill(l + 1, t + 7, 4, 5, kMattockHead);
                c.Fill(l + 27, t + 7, 4, 5, kMattockHead);
                c.Fill(l + 13, t + 3, 6, 7, kHandle);
            },
            30};
}

// A hooded figure 64 x 64; raised arms for the rising pose.
Cell Figure(bool rising, Rgba body) {
    return {64,
            [rising, body](Canvas& c, int l, int t) {
                c.Disc(2 * l + 64, 2 * t + 36, 28, body);
                c.Fill(l + 18, t + 28, 28, 32, body);
                c.Fill(l + 8, t + (rising ? 12 : 32), 10, 6, body);
                c.Fill(l + 46, t + (rising ? 12 : 32), 10, 6, body);
                c.Fill(l + 26, t + 14, 4, 4, kFigureDark);
                c.Fill(l + 34, t + 14, 4, 4, kFigureDark);
            },
            30};
}

Bytes OrdinaryDeath() {
    return SetOf({
        {Spark(1, kSparkGold, 8), Spark(2, kSparkGold, 8), Spark(3, kSparkGold, 8), Spark(1, kSparkGold, 8)},
        {Spark(1, kSparkWhite, 8), Spark(3, kSparkWhite, 8), Spark(2, kSparkWhite, 8)},
        {Figure(false, kFigure)},
        {Figure(false, kFigureDark)},
        {Figure(true, kFigure)},
        {Figure(true, kFigureDark)},
    });
}

Bytes Disaster() {
    return SetOf({
        {Ring(48, 5, kBurst, 6), Ring(64, 6, kBurst, 6), Ring(96, 8, kBurst, 6), Disc(96, kBurst, 6)},
        {Disc(80, kShadow, 30)},
        {Disc(48, kRock, 6), Ring(48, 10, kRock, 6), Ring(64, 6, kRockDust, 6), Spark(3, kRockDust, 6),
         Spark(1, kRockDust, 6)},
        {Mattock()},
        {Spark(3, kMattockHead, 4), Spark(2, kMattockHead, 4), Spark(2, kTrail, 4), Spark(1, kTrail, 4)},
        {Ring(64, 4, kShadow, 6), Ring(48, 4, kShadow, 6), Disc(32, kShadow, 8)},
        {Figure(false, kFigureDark), Figure(true, kFigureDark), Ring(64, 6, kShadow, 8)},
    });
}

Bytes Revival() {
    return SetOf({
        {Ring(32, 4, kRing, 8), Ring(48, 5, kRing, 8), Ring(64, 6, kRing, 8)},
        {Ring(64, 4, kLight, 8), Ring(48, 4, kLight, 8)},
        {Disc(32, kLight, 8), Disc(48, kLight, 8), Ring(64, 8, kLight, 8)},
        {Disc(80, kLight, 30)},
        {Spark(1, kSparkWhite, 16), Spark(3, kSparkWhite, 16), Spark(2, kSparkWhite, 16)},
    });
}

// The Panacea's set (the revival loads it as its second): 0-2 the three bursts over the piece, 3
// the ring that grows and shrinks (looping), 4 a sparkle that plays for 48 frames, so that all ten
// sparkle sprites can be shown at once.
Bytes Panacea() {
    return SetOf({
        {Ring(32, 4, kCure, 8), Ring(48, 5, kCure, 8), Ring(64, 6, kCure, 8)},
        {Disc(32, kLight, 8), Ring(48, 6, kCure, 8), Ring(64, 4, kLight, 8)},
        {Disc(48, kCure, 8), Ring(64, 8, kLight, 8), Ring(80, 6, kCure, 8)},
        {Ring(64, 5, kCure, 30)},
        {Spark(1, kSparkWhite, 16), Spark(3, kCure, 16), Spark(2, kSparkWhite, 16)},
    });
}

// The Antidote's set (the revival loads it as its fifth): 0-2 the glow opening, pulsing and
// closing, 3 the ring (looping), 4 the burst the sparks fly out of, 5 and 8 the sparks (64 frames,
// long enough to reach the screen's edge), 7 and 10 sparkles that play for 48 frames, so that
// all ten sparkle sprites can be shown at once.
Bytes Antidote() {
    const std::vector<Cell> spark{Spark(3, kAntidote, 16), Spark(2, kAntidote, 16), Spark(3, kSparkWhite, 16),
                                  Spark(1, kAntidote, 16)};
    const std::vector<Cell> sparkle{Spark(1, kSparkWhite, 16), Spark(3, kAntidote, 16),
                                    Spark(2, kSparkWhite, 16)};
    return SetOf({
        {Disc(16, kAntidote, 8), Disc(32, kAntidote, 8), Disc(48, kAntidote, 8)},
        {Disc(48, kLight, 8), Disc(48, kAntidote, 8)},
        {Disc(48, kAntidote, 8), Disc(32, kAntidote, 8), Disc(16, kLight, 8)},
        {Ring(64, 5, kAntidote, 30)},
        {Ring(32, 4, kLight, 6), Ring(48, 5, kAntidote, 6), Ring(64, 6, kLight, 6),
         Ring(80, 4, kAntidote, 6)},
        spark,
        {},
        sparkle,
        spark,
        {},
        sparkle,
    });
}

// Samaritan's sequences follow the revival's sequence 0.
Bytes Samaritan(Rgba colour) {
    return SetOf({
        {Spark(2, colour, 10), Spark(3, colour, 10)},
        {Ring(32, 4, kLight, 10), Ring(48, 4, kLight, 10)},
        {Ring(48, 5, kRing, 10), Ring(64, 6, kRing, 10)},
        {Ring(48, 3, kLight, 30)},
        {Spark(1, kSparkWhite, 8), Spark(3, kSparkWhite, 8), Spark(2, kSparkWhite, 8)},
    });
}

} // namespace DeathEffectsLocal

MASU_DATAGEN(DeathEffects) {
    ctx.Write("/Field/Effect/EFFECT00_00.spranm", DeathEffectsLocal::OrdinaryDeath());
    ctx.Write("/Field/Effect/EFFECT01_00.spranm", DeathEffectsLocal::Disaster());
    ctx.Write("/Field/Effect/EFFECT28_00.spranm", DeathEffectsLocal::Revival());
    ctx.Write("/Field/Effect/EFFECT28_01.spranm", DeathEffectsLocal::Panacea());
    ctx.Write("/Field/Effect/EFFECT28_02.spranm", DeathEffectsLocal::Samaritan(DeathEffectsLocal::kLight));
    ctx.Write("/Field/Effect/EFFECT28_04.spranm", DeathEffectsLocal::Antidote());
}
