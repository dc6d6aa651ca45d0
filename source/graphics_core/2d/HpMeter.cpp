/*
 * Draws a hit-point bar as a picture behind, a two-box fill, and a second picture on top.
 * ComputeFill derives the fill length and colours from the stored values, and Draw places them.
 * The gauge dictionary is shared by all meters and loaded on first use; without it just the fill
 * is drawn.
 */
#include "graphics_core/2d/HpMeter.h"

#include "foundation/records/Param.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/resource/TXD.h"

namespace QXFramework {
namespace HpMeterLocal {

constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kYellow = 0xFF00FFFFu;

std::shared_ptr<QX2D::TXD>& Gauge() {
    static std::shared_ptr<QX2D::TXD> gauge;
    return gauge;
}

} // namespace HpMeterLocal

HpMeter::HpMeter(float x, float y, const GameWork::Param& param, std::int32_t style, bool raised)
    : HpMeter(x, y, param.hp, param.max_hp, style, raised) {}

HpMeter::HpMeter(float x, float y, std::int32_t hp, std::int32_t maxHp, std::int32_t style, bool raised)
    : m_x(x), m_y(y), m_hp(hp), m_maxHp(maxHp), m_style(style), m_raised(raised) {}

void HpMeter::SetGaugeDictionary(std::shared_ptr<QX2D::TXD> dictionary) {
    HpMeterLocal::Gauge() = std::move(dictionary);
}

std::shared_ptr<QX2D::TXD> HpMeter::GetGaugeDictionary() {
    // A failed load leaves the holder null, so the next call tries again. Setting a null
    // dictionary likewise leads to a fresh load.
    if (!HpMeterLocal::Gauge()) HpMeterLocal::Gauge() = QX2D::TXD::Load("/Field/TXD/guarge.txd", true, true);
    return HpMeterLocal::Gauge();
}

HpMeter::Fill HpMeter::ComputeFill() const {
    Fill f{};
    f.full = m_style == 1 ? 264.0f : 216.0f;
    // A fighter without a positive max_hp shows an empty bar in the lowest band.
    std::int32_t percent = 0;
    if (m_maxHp > 0) {
        f.length = f.full * static_cast<float>(m_hp) / static_cast<float>(m_maxHp);
        // The product is formed in 64 bits, since hp * 100 can exceed 32 bits. With 45 of 150 hp
        // and a style other than 1, percent is 30, the length is 216 * 45 / 150 = 64.8, and the
        // middle band applies.
        percent = static_cast<std::int32_t>(static_cast<std::int64_t>(m_hp) * 100 / m_maxHp);
    }
    f.half = f.length * 0.5f;
    if (m_style == 1) {
        if (percent > 40)
            f.colourA = HpMeterLocal::kYellow, f.colourB = HpMeterLocal::kRed;
        else if (percent > 20)
            f.colourA = HpMeterLocal::kGreen, f.colourB = HpMeterLocal::kYellow;
        else
            f.colourA = HpMeterLocal::kGreen, f.colourB = HpMeterLocal::kGreen;
    } else {
        // The limits are exclusive: exactly 40 percent is already in the middle band and exactly
        // 20 in the lowest.
        if (percent > 40)
            f.colourA = HpMeterLocal::kYellow, f.colourB = HpMeterLocal::kGreen;
        else if (percent > 20)
            f.colourA = HpMeterLocal::kRed, f.colourB = HpMeterLocal::kYellow;
        else
            f.colourA = HpMeterLocal::kRed, f.colourB = HpMeterLocal::kRed;
    }
    return f;
}

void HpMeter::Draw(float dx, float dy) {
    const float offset = m_raised ? 24.0f : 0.0f;
    const float x0 = m_x + offset + dx, y0 = m_y + offset + dy;
    const Fill f = ComputeFill();
    const std::shared_ptr<QX2D::TXD> gauge = GetGaugeDictionary();
    // Each style uses two neighbouring parts, so style 1 takes part 2 behind the fill and part 3
    // over it.
    const std::uint32_t part = static_cast<std::uint32_t>(2 * m_style);
    if (gauge) {
        gauge->BeginDraw();
        Utility::CSprite::Draw(*gauge, part, x0 + 1, y0 + 2, 1.0f, 1.0f, 0xFFFFFFFFu);
    }
    // The first half of the fill blends from colourA to colourB, and the second box continues in
    // plain colourB, so the seam does not show.
    m_box.SetRectColors(x0 + 3, y0 + 3, f.half, 9, {f.colourA, f.colourA, f.colourB, f.colourB});
    m_box.Draw(true);
    m_box.SetRect(x0 + 3 + f.half, y0 + 3, f.length - f.half, 9, f.colourB);
    m_box.Draw(true);
    if (gauge) {
        // The boxes were drawn in between, so the dictionary is prepared again before its second
        // part.
        gauge->BeginDraw();
        Utility::CSprite::Draw(*gauge, part + 1, x0, y0 + 1, 1.0f, 1.0f, 0xFFFFFFFFu);
    }
}

} // namespace QXFramework
