// The drawing quad of one card slot of the casino: a sprite record and a four-vertex dynamic vertex
// buffer of vertex kind 0, rewritten in place each time the slot's card is drawn. The buffer is made
// by Make on the game thread (the graphics device is the game thread's) and handed to the device's
// deferred release when the sprite goes.
#pragma once

#include "event/casino/Event_70.h"
#include "graphics_core/2d/CSprite.h"
#include "kernel/graphics/BufferHandle.h"

namespace Event {

class Event_70::CardSprite : public Utility::CSprite {
public:
    static constexpr int kVertices = 4;

    CardSprite() = default;
    ~CardSprite() override;
    CardSprite(const CardSprite&) = delete;
    CardSprite& operator=(const CardSprite&) = delete;

    // Makes the buffer once (every z 0); false when the device gave none.
    bool Make();
    Kernel::BufferHandle* Buffer() const { return m_buffer; }

    float scale = 1.0f;
    Sprite_s sprite{};

private:
    Kernel::BufferHandle* m_buffer = nullptr;
};

} // namespace Event
