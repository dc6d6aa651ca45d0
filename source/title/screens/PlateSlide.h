// The slide of a setup screen's plate, order number or window: from one position to another in
// layout units over a number of frames, the position of a frame being
// from - (from - to) × elapsed ÷ duration on each axis. A slide with duration 0 is at rest, and
// whatever it moved stays where its last frame put it.
#pragma once

#include <array>

namespace Title {

struct PlateSlide {
    int elapsed = 0;
    int duration = 0;
    int fromX = 0, fromY = 0;
    int toX = 0, toY = 0;

    bool IsMoving() const { return duration != 0; }
    // The position of the current frame; then the next frame, and at rest once past the duration.
    std::array<int, 2> Step() {
        const std::array<int, 2> at{fromX - (fromX - toX) * elapsed / duration,
                                    fromY - (fromY - toY) * elapsed / duration};
        if (++elapsed > duration) elapsed = duration = 0;
        return at;
    }
    // Puts the slide at rest on (x, y).
    void Rest(int x, int y) { *this = PlateSlide{0, 0, x, y, x, y}; }
    // Starts a move from (x0, y0) to (x1, y1) over frames.
    void Move(int x0, int y0, int x1, int y1, int frames) { *this = PlateSlide{0, frames, x0, y0, x1, y1}; }
};

} // namespace Title
