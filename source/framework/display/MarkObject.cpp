/*
 * Draws the glyph at its converted position and stays in Main until removed.
 */
#include "framework/display/MarkObject.h"

#include "graphics_core/2d/Mark.h"

namespace QXFramework {

bool MarkObject::Draw() {
    QX2D::Mark::Current().Draw(m_glyph, GetScreenX(), GetScreenY(), m_scaleX, m_scaleY, -1, m_colour);
    return true;
}

} // namespace QXFramework
