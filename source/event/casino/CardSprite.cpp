/*
 * Gives a card slot its four-vertex buffer, which Make creates and fills with blank white
 * vertices, and which the destructor passes on for later release.
 */
#include "event/casino/Event_70.h"
#include "event/casino/CardSprite.h"

#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/Graphics.h"

namespace Event {

Event_70::CardSprite::~CardSprite() {
    if (m_buffer != nullptr) Kernel::Graphics::ReleaseBufferLater(m_buffer);
}

// A repeated call keeps the existing buffer and returns true. After a failed creation the handle
// stays null, so a later call tries again.
bool Event_70::CardSprite::Make() {
    if (m_buffer != nullptr) return true;
    m_buffer = Kernel::Graphics::CreateBuffer(0, kVertices);
    if (m_buffer == nullptr) return false;
    if (auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(m_buffer))) {
        for (int k = 0; k < kVertices; ++k)
            v[k] = QX2D::SpriteVertex{0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0};
    }
    Kernel::Graphics::UnlockBufferAddress(m_buffer);
    return true;
}

} // namespace Event
