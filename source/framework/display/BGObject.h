// A display object that draws one of a scene's cell-map backgrounds at a scrolled position, scaled
// and turned about a pivot when asked.
#pragma once

#include "graphics_core/2d/BG.h"
#include "framework/display/Object2D.h"

#include <memory>

namespace QXFramework {

class BGObject : public Object2D<ConvertBGPosition> {
public:
    BGObject(std::shared_ptr<QX2D::BG> bg, bool wrap) : m_bg(std::move(bg)), m_wrap(wrap) {}

    // Always stays: a background leaves Main only when it is removed.
    bool Draw() override;
    const std::shared_ptr<QX2D::BG>& GetBG() const { return m_bg; }
    void SetPivot(float x, float y) {
        m_pivotX = x;
        m_pivotY = y;
    }

private:
    std::shared_ptr<QX2D::BG> m_bg;
    bool m_wrap;
    float m_pivotX = 0.0f;
    float m_pivotY = 0.0f;
};

} // namespace QXFramework
