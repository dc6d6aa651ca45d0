// The slide of a setup screen's plate or window: a straight move over a number of frames, advanced
// once a frame by the screen's end-of-draw hook.
#pragma once

namespace Title {

struct PlateSlide {
    int elapsed = 0;
    int duration = 0;
    int fromX = 0, fromY = 0;
    int toX = 0, toY = 0;

    void Start(int x, int y, int endX, int endY, int frames) { *this = PlateSlide{0, frames, x, y, endX, endY}; }
    bool Running() const { return duration > 0 && elapsed <= duration; }
    int X() const { return duration > 0 ? fromX + (toX - fromX) * elapsed / duration : toX; }
    int Y() const { return duration > 0 ? fromY + (toY - fromY) * elapsed / duration : toY; }
    void Advance() {
        if (Running()) ++elapsed;
    }
};

} // namespace Title
