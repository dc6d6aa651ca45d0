#pragma once

#include <memory>
#include <vector>

// An animated float: moves towards a bound and stops (mode 0), bounces between its bounds (1), wraps
// (2) or walks a table of steps (3). Steps are per frame at the full frame rate and scaled by the
// frame-time factor.
class CValue {
public:
    virtual ~CValue() = default;

    bool Update();
    // Back to the fresh state: everything 0, speed 1, mode 0, no table.
    void Reset() { *this = CValue(); }
    // Holds the value fixed at v (bounds and end value equal, no step).
    void Pin(float v) {
        Reset();
        min = max = value = end = v;
    }

    float min = 0.0f, max = 0.0f, value = 0.0f, step = 0.0f;
    float end = 0.0f;
    float speed = 1.0f;
    int mode = 0;
    std::shared_ptr<std::vector<float>> table;
    int tableIndex = 0;
};

// The frame-time factor of the current frame (1.0 at the full frame rate).
float FrameTimeFactor();
