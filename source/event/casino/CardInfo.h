// One card slot of the card casino: what the games write (value, place, move, turn) and what the
// per-pass card step derives from it (the position, whether the back faces the viewer).
#pragma once

#include <cstdint>

namespace Event {

struct CardInfo {
    // 1 while the card is in play (it has a card object and is drawn).
    std::int16_t active = 0;
    // 0 blank, 1-10 number cards, 11 angel, 12 treasure, 13 the other life-wager cards, 14-20 pictures.
    std::int16_t value = 0;
    // The card's place in its game's grid, in layout units (the card cursor's position).
    std::int16_t col = 0;
    std::int16_t row = 0;
    // 1 while the back faces the viewer.
    std::int8_t backShown = 0;
    // The turn angle angleY runs to: 0 face up, 2048 or -2048 face down.
    std::int16_t targetAngleY = 0;
    // Frames of the current move done, and its length (0: not moving).
    std::int16_t moveCount = 0;
    std::int16_t moveFrames = 0;
    float startX = 0.0f;
    float startY = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    // 0: the face comes from the first texture dictionary, 1: from the second.
    int sheet = 0;
    int faceImage = 0;
    // Entry of the back in the first dictionary: 0 the card back, 11 the pair-game back.
    int backImage = 0;
    // Rotations in 1/4096 of a full turn; angleY turns the card over.
    int angleX = 0;
    int angleY = 0;
    int angleZ = 0;
    float x = 0.0f;
    float y = 0.0f;
    // With the depth order, a card of a greater depth is drawn over one of a smaller.
    float depth = 0.0f;
};

} // namespace Event
