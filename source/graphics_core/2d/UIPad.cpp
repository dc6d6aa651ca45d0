/*
 * Turns glyph codes into pictures and keeps count of how many were asked for and drawn. DrawGlyph
 * settles the style from the code, the forced style or the host's controller type; styles 1 to 4
 * then draw a dictionary part, while the keyboard style goes from code to logical button to
 * assigned key to icon. Whether the pictures existed travels back as a bool and ends in the
 * running counts, which EndFrameCounts publishes once a frame. The host, the current pad, the swap
 * flag and the counts are shared by all UIPad objects.
 */
#include "graphics_core/2d/UIPad.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/text/ResourcePath.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Polygon.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>

namespace QX2D {
namespace UIPadLocal {

UIPad::Host g_defaultHost;
// Never null: SetHost puts the default back when given null, so users call through it unchecked.
UIPad::Host* g_host = &g_defaultHost;
// Not owned. Null means that Current falls back to the singleton.
UIPad* g_current = nullptr;
bool g_glyphSwap = false;

// Controller type 0-7 -> style.
constexpr std::array<std::int32_t, 8> kStyleOfType = {1, 2, 3, 4, 4, 4, 1, 5};
// Logical button of each glyph slot of a set (keyboard style), -1 none.
constexpr std::array<std::int32_t, 20> kSlotButton = {4,  5,  7, 6, 8, 9, -1, -1, -1, -1,
                                                      15, 14, 0, 1, 2, 3, -1, -1, -1, -1};
// Parts of the first set for one half of a split controller held sideways (types 4 and 5).
constexpr std::array<std::int32_t, 20> kRemapType4 = {23, 22, 24, 21, 13, 14, 11, 11, 13, 14,
                                                      16, 16, 17, 18, 19, 20, 21, 22, 23, 24};
// Differs from the type 4 table only at indexes 10 and 11: code 15 gives part 16 on type 4 and
// part 15 on type 5.
constexpr std::array<std::int32_t, 20> kRemapType5 = {23, 22, 24, 21, 13, 14, 11, 11, 13, 14,
                                                      15, 15, 17, 18, 19, 20, 21, 22, 23, 24};

UIPad::GlyphCounts g_countsSoFar;
UIPad::GlyphCounts g_frameCounts;

// Whether a part of a dictionary has a picture to show.
bool PartExists(const TXD& dictionary, std::int32_t part) {
    if (!dictionary.texture || part < 0 || static_cast<std::size_t>(part) >= dictionary.parts.size())
        return false;
    const TXD::Parts& p = dictionary.parts[static_cast<std::size_t>(part)];
    // A part without width or height counts as missing, so its glyph is reported as not drawn.
    return p.width > 0 && p.height > 0;
}

// The swap exchanges the two face buttons of each set; the A/B exchange setting swaps them too.
bool SwapActive() {
    // Works as an exclusive or: with both the swap and the setting on, they cancel out and the
    // buttons keep their places.
    return g_glyphSwap != (Kernel::Settings::ExchangeAB != 0);
}

} // namespace UIPadLocal

UIPad::Host::~Host() = default;

std::int32_t UIPad::Host::GetControllerType() {
    const Gamepad& pad = Gamepad::GetInstance();
    return pad.GetControllerType(pad.GetTargetPad());
}

bool UIPad::Host::IsFastForwardFaster() {
    return GameWork::EstInstance().GetDoubleSpeed() == GameWork::Est::DoubleOn;
}

namespace UIPadLocal {
std::int32_t SavedForcedStyle() {
    const std::int32_t style = Kernel::Settings::ButtonType;
    // A saved value outside 0 to 5 becomes 0, which means the style follows the controller.
    return style >= 0 && style <= 5 ? style : 0;
}
} // namespace UIPadLocal

void UIPad::SetHost(Host* host) {
    // The host is not owned, so it must outlive its use here; pass null before destroying it.
    UIPadLocal::g_host = host ? host : &UIPadLocal::g_defaultHost;
}
UIPad::Host& UIPad::GetHost() {
    return *UIPadLocal::g_host;
}

UIPad::UIPad() : m_forcedStyle(UIPadLocal::SavedForcedStyle()) {
    // The index is the style number. Slot 0 stays empty because style 0 is resolved to another
    // style before any lookup.
    m_dictionaries[1] = TXD::Load("/Field/TXD/ui_xbox_pad.txd", true, true);
    m_dictionaries[2] = TXD::Load("/Field/TXD/ui_ps4_pad.txd", true, true);
    m_dictionaries[3] = TXD::Load("/Field/TXD/ui_ps5_pad.txd", true, true);
    const std::kstring path = GameWork::ResourcePath("/Field/TXD/", "ui_switch_pad.txd", false, false);
    m_dictionaries[4] = TXD::Load(path.c_str(), true, true);
}

UIPad::UIPad(const std::array<std::shared_ptr<TXD>, 5>& dictionaries)
    : m_dictionaries(dictionaries), m_forcedStyle(UIPadLocal::SavedForcedStyle()) {}

UIPad::~UIPad() {
    // Keeps Current from returning a destroyed pad. The comparison leaves a different installed
    // pad in place.
    if (UIPadLocal::g_current == this) UIPadLocal::g_current = nullptr;
}

UIPad& UIPad::Current() {
    return UIPadLocal::g_current ? *UIPadLocal::g_current : GetInstance();
}
void UIPad::SetCurrent(UIPad* pad) {
    UIPadLocal::g_current = pad;
}
void UIPad::SetGlyphSwap(bool on) {
    UIPadLocal::g_glyphSwap = on;
}
bool UIPad::GetGlyphSwap() {
    return UIPadLocal::g_glyphSwap;
}

const std::shared_ptr<TXD>& UIPad::GetDictionary(std::int32_t style) const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::shared_ptr<TXD> none;
    return style >= 1 && style <= 4 ? m_dictionaries[static_cast<std::size_t>(style)] : none;
}

std::int32_t UIPad::StyleOfController(std::int32_t type) {
    return type >= 0 && type < 8 ? UIPadLocal::kStyleOfType[static_cast<std::size_t>(type)] : kKeyboardStyle;
}

// Codes 66 to 69 and those up to 4 return early, so neither the split-controller remap nor the
// swap touches them. A negative code comes back unchanged and is rejected later by PartExists.
std::int32_t UIPad::PartOfCode(std::int32_t code, std::int32_t controllerType) {
    switch (code) {
    case 66:
        return 9;
    case 67:
        return 10;
    case 68:
        return 15;
    case 69:
        return 16;
    default:
        break;
    }
    if (code <= 4) return code;
    std::int32_t part = code;
    if ((controllerType == 4 || controllerType == 5) && code >= 5 && code <= 64) {
        const auto& remap = controllerType == 4 ? UIPadLocal::kRemapType4 : UIPadLocal::kRemapType5;
        // Codes 5 to 64 form three sets of 20 that share one table. On type 4, code 28 is set 1,
        // index 3: the table gives 21, and adding 20 makes part 41.
        const std::int32_t set = (code - 5) / 20;
        part = remap[static_cast<std::size_t>((code - 5) % 20)] + set * 20;
    }
    // Tests the part after the remap. The remap tables yield only 11 and 13 to 24 plus the set
    // offset, so for codes 5 to 64 on types 4 and 5 the swap changes nothing.
    if (UIPadLocal::SwapActive()) {
        switch (part) {
        case 5:
            return 6;
        case 6:
            return 5;
        case 7:
            return 8;
        case 8:
            return 7;
        case 25:
            return 26;
        case 26:
            return 25;
        case 27:
            return 28;
        case 28:
            return 27;
        case 45:
            return 46;
        case 46:
            return 45;
        case 47:
            return 48;
        case 48:
            return 47;
        default:
            break;
        }
    }
    return part;
}

std::int32_t UIPad::LogicalButtonOfCode(std::int32_t code) {
    std::int32_t slot = code;
    // The three sets share their buttons: codes 5, 25 and 45 all become slot 0, logical button 4.
    // A code below 5 is taken as a slot directly, and codes from 65 up give -1.
    if (code >= 5 && code <= 64) slot = (code - 5) % 20;
    return slot >= 0 && slot < 20 ? UIPadLocal::kSlotButton[static_cast<std::size_t>(slot)] : -1;
}

// The result is itself a glyph code that DrawStyledGlyph accepts. Forced style 4 gives 73, which
// is read back as controller type 3 and so as style 4 again.
std::int32_t UIPad::GetPadKind() const {
    switch (m_forcedStyle) {
    case 1:
        return 70;
    case 2:
        return 71;
    case 3:
        return 72;
    case 4:
        return 73;
    case 5:
        return 77;
    default:
        break;
    }
    const std::int32_t type = UIPadLocal::g_host->GetControllerType();
    return type >= 0 && type < 8 ? 70 + type : 77;
}

const UIPad::GlyphCounts& UIPad::GetFrameCounts() {
    return UIPadLocal::g_frameCounts;
}
const UIPad::GlyphCounts& UIPad::GetCountsSoFar() {
    return UIPadLocal::g_countsSoFar;
}
void UIPad::EndFrameCounts() {
    // The copy must come before the reset, or the finished frame's counts would be lost.
    UIPadLocal::g_frameCounts = UIPadLocal::g_countsSoFar;
    UIPadLocal::g_countsSoFar = {};
}

void UIPad::Count(GlyphSource source, bool drawn, bool noKey) {
    if (source == GlyphSource::Markup) {
        ++UIPadLocal::g_countsSoFar.markupAsked;
        UIPadLocal::g_countsSoFar.markupDrawn += drawn ? 1 : 0;
    } else {
        ++UIPadLocal::g_countsSoFar.guideAsked;
        UIPadLocal::g_countsSoFar.guideDrawn += drawn ? 1 : 0;
    }
    UIPadLocal::g_countsSoFar.noKey += noKey ? 1 : 0;
}

bool UIPad::DrawPart(const TXD& dictionary, std::int32_t part, std::uint32_t flags, float x, float y,
                     float scaleX, float scaleY, std::uint32_t colour) {
    // Callers run BeginDraw on the same dictionary first; this only checks the part and draws it.
    if (!UIPadLocal::PartExists(dictionary, part)) return false;
    Utility::CSprite::Draw(dictionary, static_cast<std::uint32_t>(part), x, y, scaleX, scaleY, colour, flags);
    return true;
}

std::int32_t UIPad::DrawGlyph(std::int32_t code, std::uint32_t flags, float x, float y, float scaleX,
                              float scaleY, std::uint32_t colour, GlyphSource source) {
    // DrawKeyGlyph sets this flag but never clears it, so without the reset one unassigned key
    // would mark every later glyph as well.
    m_noKeyDrawn = false;
    const bool drawn = DrawStyledGlyph(code, flags, x, y, scaleX, scaleY, colour);
    Count(source, drawn, m_noKeyDrawn);
    // Returns the forced style, not the one used for drawing: 0 when the style followed the
    // controller.
    return m_forcedStyle;
}

void UIPad::DrawKeyIcon(std::int32_t part, float x, float y, float scaleX, float scaleY, GlyphSource source) {
    bool drawn = false;
    if (std::shared_ptr<TXD> keys = UIPadLocal::g_host->GetKeyIconDictionary()) {
        keys->BeginDraw();
        drawn = DrawPart(*keys, part, 0, x, y, scaleX, scaleY, 0xFFFFFFFFu);
    }
    // Counted even without a dictionary, so a missing one shows up as asked for and not drawn.
    Count(source, drawn, false);
}

bool UIPad::DrawStyledGlyph(std::int32_t code, std::uint32_t flags, float x, float y, float scaleX,
                            float scaleY, std::uint32_t colour) {
    std::int32_t style = m_forcedStyle;
    // Codes 70 to 77 ask for the picture of a given controller type and override even a forced
    // style. Code 77 gives the keyboard style, whose branch for codes 0 to 4 draws
    // kKeyboardPicture.
    if (code >= 70 && code <= 77) {
        style = StyleOfController(code - 70);
        code = 2;
    }
    // Needed even when a style is forced, because PartOfCode remaps by the real controller type.
    const std::int32_t controllerType = UIPadLocal::g_host->GetControllerType();
    if (style == 0) style = StyleOfController(controllerType);

    if (style >= 1 && style <= 4) {
        const std::shared_ptr<TXD>& dictionary = m_dictionaries[static_cast<std::size_t>(style)];
        if (!dictionary) return false;
        dictionary->BeginDraw();
        if (code == 65) {
            const bool first = DrawPart(*dictionary, 9, flags, x, y, scaleX, scaleY, colour);
            const bool plus = DrawPart(*dictionary, 65, flags, x + 40, y, scaleX, scaleY, colour);
            // The draw call stands first in the condition so that a missing earlier piece does not
            // skip this one; the result is true only if all three pieces were drawn.
            return DrawPart(*dictionary, 10, flags, x + 81, y, scaleX, scaleY, colour) && first && plus;
        }
        return DrawPart(*dictionary, PartOfCode(code, controllerType), flags, x, y, scaleX, scaleY, colour);
    }
    if (style == kKeyboardStyle) {
        if (code >= 0 && code <= 4) {
            std::shared_ptr<TXD> keys = UIPadLocal::g_host->GetKeyIconDictionary();
            if (!keys) return false;
            keys->BeginDraw();
            return DrawPart(*keys, kKeyboardPicture, flags, x, y, scaleX, scaleY, 0xFFFFFFFFu);
        }
        if (code == 65) {
            const bool first = DrawKeyGlyph(9, flags, x, y, scaleX, scaleY);
            const bool second = DrawKeyGlyph(10, flags, x + 81, y, scaleX, scaleY);
            // The key icons have no part used for the plus, so it comes from the style 1
            // dictionary. Its BeginDraw has to follow both key glyphs, since each of them begins
            // drawing with the key dictionary.
            const std::shared_ptr<TXD>& pad = m_dictionaries[1];
            if (!pad) return false;
            pad->BeginDraw();
            return DrawPart(*pad, 65, flags, x + 40, y, scaleX, scaleY, colour) && first && second;
        }
        // The same four codes as in PartOfCode, which the keyboard style bypasses; the glyph swap
        // therefore has no effect on key icons.
        switch (code) {
        case 66:
            code = 9;
            break;
        case 67:
            code = 10;
            break;
        case 68:
            code = 15;
            break;
        case 69:
            code = 16;
            break;
        default:
            break;
        }
        return DrawKeyGlyph(code, flags, x, y, scaleX, scaleY);
    }
    // Styles above 5 are never set by the settings screen; they draw nothing.
    return false;
}

bool UIPad::DrawKeyGlyph(std::int32_t code, std::uint32_t flags, float x, float y, float scaleX,
                         float scaleY) {
    std::shared_ptr<TXD> keys = UIPadLocal::g_host->GetKeyIconDictionary();
    if (!keys) return false;
    float factor = 1.0f;
    // Each set has its own icon size, and the shift follows the caller's scale, not the factor.
    // Code 5 at x 100, y 50 and scale 2, with flags other than 1, is drawn at 112, 66 with scale
    // 1.7.
    if (code >= 5 && code <= 24) {
        factor = 0.85f;
        if (flags != 1) {
            x += 6 * scaleX;
            y += 8 * scaleY;
        }
    } else if (code >= 25 && code <= 44) {
        if (flags != 1) {
            x += 14 * scaleX;
            y += 14 * scaleY;
        }
    } else if (code >= 45 && code <= 64) {
        factor = 1.2f;
    }
    std::int32_t icon = -1;
    const std::int32_t button = LogicalButtonOfCode(code);
    if (button >= 0 && button < Kernel::ButtonMapEntries) {
        const Kernel::ButtonMapEntry& entry = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][button];
        if (entry.kind == 1) icon = UIPadLocal::g_host->GetKeyIcon(entry.code & 0xFF);
    }
    // Reached when the code has no button, the map entry is not of kind 1, or the host knows no
    // icon. The cap is still a picture, so such a glyph can count both as drawn and as noKey.
    if (icon < 0) {
        icon = kNoKeyIcon;
        m_noKeyDrawn = true;
    }
    keys->BeginDraw();
    return DrawPart(*keys, icon, flags, x, y, factor * scaleX, factor * scaleY, 0xFFFFFFFFu);
}

void UIPad::DrawGlyph3D(std::int32_t pad, QX3D::Polygon& polygon, std::int32_t code) {
    const Gamepad& gamepad = Gamepad::GetInstance();
    // The style comes from the button layout of the given pad and ignores the forced style, while
    // the remap below uses that pad's controller type.
    const std::int32_t style = StyleOfController(gamepad.GetButtonLayoutType(pad));
    std::shared_ptr<TXD> dictionary;
    std::int32_t part = -1;
    float factor = 1.0f;
    if (style >= 1 && style <= 4) {
        dictionary = m_dictionaries[static_cast<std::size_t>(style)];
        part = PartOfCode(code, gamepad.GetControllerType(pad));
    } else {
        dictionary = UIPadLocal::g_host->GetKeyIconDictionary();
        factor = 0.6f;
        const std::int32_t button = LogicalButtonOfCode(code);
        if (button >= 0 && button < Kernel::ButtonMapEntries) {
            const Kernel::ButtonMapEntry& entry = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][button];
            if (entry.kind == 1) part = UIPadLocal::g_host->GetKeyIcon(entry.code & 0xFF);
        }
        if (part < 0) part = kNoKeyIcon;
    }
    // Any failure here leaves the polygon exactly as it was. Four vertices are required because
    // the loop below reads indexes 0 to 3.
    if (!dictionary || !dictionary->texture || part < 0 ||
        static_cast<std::size_t>(part) >= dictionary->parts.size() || polygon.buffer == nullptr ||
        polygon.capacity < 4)
        return;
    // The polygon keeps the rectangle its first four vertices span.
    QX3D::Polygon::Rect rect{};
    if (auto* v =
            static_cast<const QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(polygon.buffer))) {
        // Taking the minimum and maximum makes the vertex order irrelevant: corners spanning x 10
        // to 50 and y 20 to 40 give the rectangle 10, 20, 40, 20.
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
            y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
        }
        Kernel::Graphics::UnlockBufferAddress(polygon.buffer);
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    const TXD::Parts& p = dictionary->parts[static_cast<std::size_t>(part)];
    const std::uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    polygon.SetRect(rect, p.uLeft, p.vTop, p.uRight, p.vBottom, white, factor);
    // Must come from the same dictionary as the part, whose texture coordinates were just set.
    polygon.texture = dictionary->texture->texture;
}

void UIPad::DrawOverlay() {
    const std::shared_ptr<TXD>& dictionary = m_dictionaries[4];
    if (!dictionary) return;
    dictionary->BeginDraw();
    // These are part numbers, not glyph codes: PartOfCode would turn 66 and 67 into 9 and 10. The
    // mark uses the style 4 dictionary whatever the current style, and is not counted.
    DrawPart(*dictionary, UIPadLocal::g_host->IsFastForwardFaster() ? 67 : 66, 0, 1150, 52, 1.0f, 1.0f, 0xFFFFFFFFu);
}

} // namespace QX2D
