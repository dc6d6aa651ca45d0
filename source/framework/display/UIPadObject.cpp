#include "framework/display/UIPadObject.h"

#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"

namespace QXFramework {

bool UIPadObject::Draw() {
    const auto draw = [&] {
        QX2D::UIPad::Current().DrawGlyph(static_cast<std::int32_t>(m_button), 1, GetScreenX(), GetScreenY(),
                                         m_scaleX, m_scaleY, m_colour);
    };
    if (m_raw) {
        // The physical button: the A/B exchange is off for this draw only.
        const std::int32_t saved = Kernel::Settings::ExchangeAB;
        Kernel::Settings::ExchangeAB = 0;
        draw();
        Kernel::Settings::ExchangeAB = saved != 0 ? 1 : 0;
    } else {
        draw();
    }
    return true;
}

} // namespace QXFramework
