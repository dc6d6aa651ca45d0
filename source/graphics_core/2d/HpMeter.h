// The HP bar drawn inside windows and status panels: a gauge frame from the gauge dictionary and a
// two-part fill whose colours tell how much of the fighter's HP is left.
#pragma once

#include "graphics_core/draw/CPolygonBox.h"

#include <array>
#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
}
namespace QX2D {
class TXD;
}

namespace QXFramework {

class HpMeter {
public:
    // Shows the hp and max_hp of param as they are now; style 0 or 1; raised moves it by 24 pixels.
    HpMeter(float x, float y, const GameWork::Param& param, std::int32_t style, bool raised);
    HpMeter(float x, float y, std::int32_t hp, std::int32_t maxHp, std::int32_t style, bool raised);
    virtual ~HpMeter() = default;

    void Draw(float dx, float dy);

    // The geometry and colours of a draw: fill length F, its first half H, colours A and B.
    struct Fill {
        float full, length, half;
        std::uint32_t colourA, colourB;
    };
    Fill ComputeFill() const;

    // The gauge dictionary "/Field/TXD/guarge.txd"; the status window installs it, or the first
    // draw loads it.
    static void SetGaugeDictionary(std::shared_ptr<QX2D::TXD> dictionary);
    static std::shared_ptr<QX2D::TXD> GetGaugeDictionary();

private:
    Utility::CPolygonBox m_box;
    float m_x, m_y;
    std::int32_t m_hp, m_maxHp;
    std::int32_t m_style;
    bool m_raised;
};

} // namespace QXFramework
