// A mark glyph (cursor, icon) placed by script coordinates.
#pragma once

#include "framework/object/Object.h"
#include "framework/object/ObjectPosition.h"

#include <cstdint>

namespace QXFramework {

// Glyph, colour and scale are plain values that Draw reads afresh on each pass, so a setter takes
// effect at the next draw without any further call.
class MarkObject : public Object, public ObjectPosition<ConvertPosition> {
public:
    explicit MarkObject(std::int32_t glyph) : m_glyph(glyph) {}

    bool Draw() override;
    std::int32_t GetGlyph() const { return m_glyph; }
    void SetGlyph(std::int32_t glyph) { m_glyph = glyph; }
    void SetColor(std::uint32_t colour) { m_colour = colour; }
    void SetScale(float x, float y) {
        m_scaleX = x;
        m_scaleY = y;
    }

private:
    std::int32_t m_glyph;
    // Opaque white, which together with scale 1 is the starting look.
    std::uint32_t m_colour = 0xFFFFFFFFu;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

} // namespace QXFramework
