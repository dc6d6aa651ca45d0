// The glyph of one pad button, drawn centred in the style of the controller in use.
#pragma once

#include "framework/object/Object.h"
#include "framework/object/ObjectPosition.h"

#include <cstdint>

namespace QXFramework {

class UIPadObject : public Object, public ObjectPosition<ConvertPosition> {
public:
    UIPadObject(std::uint32_t button, bool raw) : m_button(button), m_raw(raw) {}

    bool Draw() override;
    void SetColorAlt(std::uint32_t colour) { m_colour = colour; }
    void SetScale(float x, float y) {
        m_scaleX = x;
        m_scaleY = y;
    }
    std::uint32_t GetButton() const { return m_button; }

private:
    std::uint32_t m_button;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    std::uint32_t m_colour = 0xFFFFFFFFu;
    bool m_raw;
};

} // namespace QXFramework
