// Shows a damage value on the board: one sprite per digit (a single sprite for 0) that swells to
// 1.25, settles at 1.0, stays, and shrinks away, 48 frames in all. Values above 9999 show as 9999.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>

namespace Game {

class CoDispDamage : public QXFramework::Behaviour::Co {
public:
    static constexpr int kFirstSprite = 496;
    static constexpr int kSpriteList = 2;
    static constexpr int kZeroSequence = 10;
    static constexpr std::uint32_t kPriority = 16;
    static constexpr int kY = -32;
    static constexpr int kShownLimit = 9999;
    static constexpr int kFrames = 48;
    // x offsets of the digits by the number of digits (rows 1-4) and column (ones, tens, hundreds,
    // thousands).
    static constexpr std::array<std::array<std::int16_t, 4>, 4> kDigitOffsets{
        {{0, 0, 0, 0}, {5, -5, 0, 0}, {9, 0, -9, 0}, {14, 5, -5, -14}}};

    explicit CoDispDamage(int value);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The scale of the digits after `frame` animation steps (0-48).
    static float ScaleAfter(int frame);

    // The shown value, 0-9999.
    int value;

private:
    int m_digits = 1;
    int m_frame = 0;
};

} // namespace Game
