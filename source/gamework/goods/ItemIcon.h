// The item a player holds up in the item pose: the item's mark at an offset from the piece's
// layout position, drawn for one frame (the pose adds a new one every frame).
#pragma once

#include "framework/object/Object.h"

namespace GameWork {

class ItemIcon : public QXFramework::Object {
public:
    ItemIcon(int mark, float x, float y) : m_mark(mark), m_x(x), m_y(y) {}

    // Draws the mark and ends, so the draw pass drops it after this frame.
    bool Draw() override;

    int Mark() const { return m_mark; }
    float X() const { return m_x; }
    float Y() const { return m_y; }

private:
    int m_mark;
    float m_x;
    float m_y;
};

} // namespace GameWork
