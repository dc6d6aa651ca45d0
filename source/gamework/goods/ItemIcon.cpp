/*
 * Draws the mark at three times layout scale, so offset (0, 0) lands on (640, 360).
 */
#include "gamework/goods/ItemIcon.h"

#include "graphics_core/2d/Mark.h"

namespace GameWork {

bool ItemIcon::Draw() {
    QX2D::Mark::Current().Draw(m_mark, (m_x + 160.0f) * 3.0f + 160.0f, (m_y + 120.0f) * 3.0f, 1.0f, 1.0f, 0,
                               0xFFFFFFFFu);
    return false;
}

} // namespace GameWork
