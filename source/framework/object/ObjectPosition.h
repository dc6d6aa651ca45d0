// The position part of the 2D display objects: integer script coordinates and the screen floats they
// convert to by the class's policy. A new object stays at screen (0, 0) until a setter runs.
#pragma once

#include "framework/object/Position.h"

namespace QXFramework {

// Sprite coordinates: origin at the centre of the 320 x 240 layout, scaled by 3 and centred
// horizontally in the 1280 x 720 frame.
struct ConvertSpritePosition {
    static float X(int x) { return static_cast<float>((x + 160) * 3 + 160); }
    static float Y(int y) { return static_cast<float>((y + 120) * 3); }
};
// Centred coordinates: origin at the frame's centre.
struct ConvertPosition {
    static float X(int x) { return static_cast<float>(x * 3 + 640); }
    static float Y(int y) { return static_cast<float>(y * 3 + 360); }
};
// Background coordinates: the map point shown at the layout's top-left corner.
struct ConvertBGPosition {
    static float X(int x) { return static_cast<float>(x * 3 - 160); }
    static float Y(int y) { return static_cast<float>(y * 3); }
};

template <class Convert> class ObjectPosition : public Position {
public:
    int GetX() const override { return m_x; }
    int GetY() const override { return m_y; }
    void SetPosition(int x, int y) override {
        SetX(x);
        SetY(y);
    }
    void SetX(int x) override {
        m_x = x;
        m_screenX = Convert::X(x);
    }
    void SetY(int y) override {
        m_y = y;
        m_screenY = Convert::Y(y);
    }
    // Pins the screen position and leaves the script coordinates.
    void SetScreenPosition(float x, float y) {
        m_screenX = x;
        m_screenY = y;
    }
    float GetScreenX() const { return m_screenX; }
    float GetScreenY() const { return m_screenY; }

private:
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;
    int m_x = 0;
    int m_y = 0;
};

} // namespace QXFramework
