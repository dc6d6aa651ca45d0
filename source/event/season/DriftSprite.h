// The motion of one drifting decoration sprite (petals, snowflakes, shooting stars, confetti): on
// each axis a step of stepX/stepY layout units every periodX/periodY frames.
#pragma once

namespace Event {

struct DriftSprite {
    int periodX = 0; // frames per horizontal step
    int stepX = 0;   // layout units per horizontal step
    int countX = 0;  // frames since the last horizontal step
    int periodY = 0;
    int stepY = 0;
    int countY = 0;
    int x = 0; // centre-relative sprite layout units
    int y = 0;
    int alive = 0; // 1 while the sprite moves

    // One frame of the horizontal count: true when it made a step.
    bool CountX() {
        if (++countX < periodX) return false;
        countX = 0;
        x += stepX;
        return true;
    }
    bool CountY() {
        if (++countY < periodY) return false;
        countY = 0;
        y += stepY;
        return true;
    }
};

} // namespace Event
