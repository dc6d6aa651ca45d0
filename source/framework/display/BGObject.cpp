/*
 * Draws the background through the plain call, which takes the wrap flag, unless scale or rotation
 * needs the call that turns about the pivot.
 */
#include "framework/display/BGObject.h"

namespace QXFramework {

bool BGObject::Draw() {
    if (!m_bg) return true;
    m_bg->SetColor(GetColor());
    if (GetScaleX() == 1.0f && GetScaleY() == 1.0f && GetRotation() == 0.0f)
        m_bg->Draw(GetScreenX(), GetScreenY(), m_wrap);
    else
        m_bg->DrawAt({GetScreenX(), GetScreenY()}, {GetScaleX(), GetScaleY()}, GetRotation(),
                     {m_pivotX, m_pivotY});
    return true;
}

} // namespace QXFramework
