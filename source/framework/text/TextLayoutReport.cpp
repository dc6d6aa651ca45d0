#include "framework/text/TextLayoutReport.h"

#include "framework/text/CStringBase.h"
#include "graphics_core/draw/CoverRecord.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/TextureHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace String {

namespace TextLayoutReportLocal {

using Rect = TextLayoutReport::Rect;

constexpr std::size_t kNotKept = static_cast<std::size_t>(-1);

// A glyph of the frame, where it was drawn on the screen.
struct DrawnGlyph {
    Rect box;
    std::uint32_t code;
};

// A text of the frame: its glyphs [first, last) of the glyph list, the places it took in the draw
// order when its drawing began and ended, and the box round its glyphs.
struct DrawnText {
    const CStringBase* source;
    const char* owner;
    std::uint32_t begin, end;
    std::size_t first, last;
    Rect span;
};

struct State {
    const char* owner = "screen";
    TextLayoutReport::Rect bounds{0.0f, 0.0f, TextLayoutReport::kScreenWidth,
                                  TextLayoutReport::kScreenHeight};
    std::vector<TextLayoutReport::Fault> faults;
    std::size_t dropped = 0;
    std::vector<TextLayoutReport::Glyph>* log = nullptr;
    std::vector<DrawnGlyph> glyphs;
    std::vector<DrawnText> texts;
    std::vector<TextLayoutReport::Overlap> overlaps;
    // The texts and covers the overlaps were found among (found anew when more have been drawn).
    std::size_t resolvedTexts = kNotKept, resolvedCovers = kNotKept;
};

State& Current() {
    static State state;
    return state;
}

bool Outside(const TextLayoutReport::Rect& box, const TextLayoutReport::Rect& bounds) {
    constexpr float s = TextLayoutReport::kSlack;
    return box.x < bounds.x - s || box.y < bounds.y - s || box.x + box.width > bounds.x + bounds.width + s ||
           box.y + box.height > bounds.y + bounds.height + s;
}

void AppendUtf8(std::string& out, std::uint32_t packed) {
    for (int shift = 24; shift >= 0; shift -= 8)
        if (const auto byte = static_cast<char>((packed >> shift) & 0xFF); byte != 0 || shift == 0)
            out.push_back(byte);
}

// The readable form of a packed code: the full-width forms of ASCII and the ideographic space as
// the ASCII they were typed as.
void AppendReadable(std::string& out, std::uint32_t code) {
    if (code == 0xE38080u) {
        out.push_back(' ');
        return;
    }
    // U+FF01..U+FF5E are EF BC 81..EF BC BF and EF BD 80..EF BD 9E.
    if (code >= 0xEFBC81u && code <= 0xEFBCBFu) {
        out.push_back(static_cast<char>(0x21 + (code - 0xEFBC81u)));
        return;
    }
    if (code >= 0xEFBD80u && code <= 0xEFBD9Eu) {
        out.push_back(static_cast<char>(0x60 + (code - 0xEFBD80u)));
        return;
    }
    if (code == 0xE28099u) {
        out.push_back('\'');
        return;
    }
    AppendUtf8(out, code);
}

// How far two spans meet along one axis.
float Shared(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

bool Touch(const Rect& a, const Rect& b) {
    return Shared(a.x, a.x + a.width, b.x, b.x + b.width) > 0.0f &&
           Shared(a.y, a.y + a.height, b.y, b.y + b.height) > 0.0f;
}

// Two glyph boxes overlap: more than the slack across and more than a quarter of the lower glyph's
// height down.
bool GlyphsMeet(const Rect& a, const Rect& b) {
    return Shared(a.x, a.x + a.width, b.x, b.x + b.width) > TextLayoutReport::kSlack &&
           Shared(a.y, a.y + a.height, b.y, b.y + b.height) > std::min(a.height, b.height) / 4.0f;
}

// A cover (already taken in by the slack) lies over a glyph.
bool CoverMeets(const Rect& glyph, const Rect& cover) {
    return Shared(glyph.x, glyph.x + glyph.width, cover.x, cover.x + cover.width) > 0.0f &&
           Shared(glyph.y, glyph.y + glyph.height, cover.y, cover.y + cover.height) > glyph.height / 4.0f;
}

// The first characters of a text of the frame as it drew them; a glyph below the line before
// starts a new line (" / "), a gap of a quarter of a line or more is a space.
std::string Drawn(const State& s, const DrawnText& t) {
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = t.first; i < t.last; ++i) {
        if (n >= TextLayoutReport::kExcerptChars) {
            out += "...";
            break;
        }
        const DrawnGlyph& g = s.glyphs[i];
        if (i > t.first) {
            const Rect& before = s.glyphs[i - 1].box;
            if (g.box.y >= before.y + g.box.height / 2.0f)
                out += " / ";
            else if (g.box.x >= before.x + before.width + g.box.height / 4.0f)
                out += ' '; // blanks are not drawn: a gap is one
        }
        AppendReadable(out, g.code);
        ++n;
    }
    return out;
}

// The pixels of the pictures the covers of one frame drew, read once each.
struct Picture {
    std::vector<std::uint8_t> pixels;
    std::uint32_t width = 0, height = 0, bytes = 0;
};
using Pictures = std::map<const Kernel::TextureHandle*, Picture>;

// A texel hides what lies under it: it is at least half opaque (four-byte texels) or its colour
// index is not clear (one-byte texels).
bool Shows(const Picture& p, std::size_t at) {
    return p.bytes == 4 ? p.pixels[at * 4 + 3] >= 0x80 : p.pixels[at] != 0;
}

// What of a sprite's quad shows on the screen: the box round the texels of its part of the picture
// that are not clear (nothing when all are); the whole quad when the picture cannot be read.
// A cover's picture, read once a frame; null when it cannot be read.
const Picture* PictureOf(const Kernel::TextureHandle* handle, Pictures& pictures) {
    if (!handle || !Kernel::Graphics::IsLiveTexture(handle)) return nullptr;
    auto [it, made] = pictures.try_emplace(handle);
    Picture& p = it->second;
    if (made) {
        auto* texture = const_cast<Kernel::TextureHandle*>(handle);
        p.width = texture->width;
        p.height = texture->height;
        p.bytes = texture->sizeCode / 2;
        if (p.bytes == 4 || p.bytes == 1) p.pixels = Kernel::Graphics::ReadPixels(texture);
    }
    if (p.pixels.size() < std::size_t(p.width) * p.height * p.bytes || p.width == 0 || p.height == 0)
        return nullptr;
    return &p;
}

std::optional<Rect> Ink(const Draw::CoverRecord::Cover& c, Pictures& pictures) {
    const Rect whole{c.left, c.top, c.right - c.left, c.bottom - c.top};
    if (!c.texture || c.u0 == c.u1 || c.v0 == c.v1) return whole;
    const Picture* picture = PictureOf(c.texture, pictures);
    if (!picture) return whole;
    const Picture& p = *picture;
    const float w = float(p.width), h = float(p.height);
    const auto clampTo = [](float t, std::uint32_t n) {
        return std::uint32_t(std::clamp(t, 0.0f, float(n)));
    };
    const std::uint32_t tx0 = clampTo(std::floor(std::min(c.u0, c.u1) * w), p.width),
                        tx1 = clampTo(std::ceil(std::max(c.u0, c.u1) * w), p.width),
                        ty0 = clampTo(std::floor(std::min(c.v0, c.v1) * h), p.height),
                        ty1 = clampTo(std::ceil(std::max(c.v0, c.v1) * h), p.height);
    std::uint32_t left = tx1, right = tx0, top = ty1, bottom = ty0;
    for (std::uint32_t y = ty0; y < ty1; ++y)
        for (std::uint32_t x = tx0; x < tx1; ++x)
            if (Shows(p, std::size_t(y) * p.width + x)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (left >= right || top >= bottom) return std::nullopt;
    // Texels back to the screen, along the quad's own mapping.
    const auto sx = [&](std::uint32_t t) {
        return c.x0 + (float(t) / w - c.u0) / (c.u1 - c.u0) * (c.x1 - c.x0);
    };
    const auto sy = [&](std::uint32_t t) {
        return c.y0 + (float(t) / h - c.v0) / (c.v1 - c.v0) * (c.y1 - c.y0);
    };
    const float xa = sx(left), xb = sx(right), ya = sy(top), yb = sy(bottom);
    const float l = std::min(xa, xb), r = std::max(xa, xb), t = std::min(ya, yb), b = std::max(ya, yb);
    return Rect{l, t, r - l, b - t};
}

// What of a cover's ink lies on the screen: a window or a sprite beyond an edge (one sliding in or
// out) covers nothing there, even where a glyph's cell reaches past that edge too.
std::optional<Rect> OnScreen(const std::optional<Rect>& ink) {
    if (!ink) return std::nullopt;
    const float l = std::max(ink->x, 0.0f), t = std::max(ink->y, 0.0f),
                r = std::min(ink->x + ink->width, TextLayoutReport::kScreenWidth),
                b = std::min(ink->y + ink->height, TextLayoutReport::kScreenHeight);
    if (l >= r || t >= b) return std::nullopt;
    return Rect{l, t, r - l, b - t};
}

// How much of a glyph's letters (the middle half of its cell, where they stand) a sprite's picture
// hides: the share of that area under texels that are not clear. A frame drawn round a choice (a
// cursor) hides little of the letters it frames; a plate laid on them hides most. A cover whose
// picture cannot be read hides all it meets.
// How much of a glyph's letters a 3D draw hides: the share of points spread over the middle half of
// its cell that lie on one of its triangles where its picture is not clear there (every point of an
// untextured triangle hides); for a draw that adds or subtracts its colour, where its picture's
// colour, times its strength, is at least half bright. The texture coordinates are taken in
// perspective, as drawn.
float MeshHidden(const Draw::CoverRecord::Mesh& m, const Rect& glyph, Pictures& pictures) {
    const Picture* p = m.texture ? PictureOf(m.texture, pictures) : nullptr;
    const float top = glyph.y + glyph.height / 4.0f, height = glyph.height / 2.0f;
    const int nx = std::clamp(int(std::ceil(glyph.width / 2.0f)), 2, 16);
    const int ny = std::clamp(int(std::ceil(height / 2.0f)), 2, 8);
    const auto shows = [&](const Draw::CoverRecord::Triangle& t, float px, float py) {
        const float d = (t.y[1] - t.y[2]) * (t.x[0] - t.x[2]) + (t.x[2] - t.x[1]) * (t.y[0] - t.y[2]);
        const float b0 = ((t.y[1] - t.y[2]) * (px - t.x[2]) + (t.x[2] - t.x[1]) * (py - t.y[2])) / d;
        const float b1 = ((t.y[2] - t.y[0]) * (px - t.x[2]) + (t.x[0] - t.x[2]) * (py - t.y[2])) / d;
        const float b2 = 1.0f - b0 - b1;
        if (b0 < 0.0f || b1 < 0.0f || b2 < 0.0f) return false;
        if (!p) return !m.light || m.strength >= 0x80;
        const float q = b0 * t.q[0] + b1 * t.q[1] + b2 * t.q[2];
        const float u = (b0 * t.uq[0] + b1 * t.uq[1] + b2 * t.uq[2]) / q;
        const float v = (b0 * t.vq[0] + b1 * t.vq[1] + b2 * t.vq[2]) / q;
        const auto texel = [](float t, std::uint32_t n) {
            return std::uint32_t(std::clamp(std::floor(t * float(n)), 0.0f, float(n - 1)));
        };
        const std::size_t at = std::size_t(texel(v, p->height)) * p->width + texel(u, p->width);
        if (!m.light) return Shows(*p, at);
        // Added or subtracted, a texel changes what lies under it by its colour times its opacity.
        if (p->bytes != 4) return Shows(*p, at) && m.strength >= 0x80;
        const std::uint8_t* rgba = &p->pixels[at * 4];
        const std::uint32_t bright = std::max({rgba[0], rgba[1], rgba[2]}) * std::uint32_t(rgba[3]) / 0xFF;
        return bright * m.strength / 0xFF >= 0x80;
    };
    int hidden = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float px = glyph.x + (float(i) + 0.5f) * glyph.width / float(nx);
            const float py = top + (float(j) + 0.5f) * height / float(ny);
            if (px < 0.0f || py < 0.0f || px >= TextLayoutReport::kScreenWidth ||
                py >= TextLayoutReport::kScreenHeight)
                continue;
            for (const Draw::CoverRecord::Triangle& t : m.triangles) {
                if (px < std::min({t.x[0], t.x[1], t.x[2]}) || px > std::max({t.x[0], t.x[1], t.x[2]}) ||
                    py < std::min({t.y[0], t.y[1], t.y[2]}) || py > std::max({t.y[0], t.y[1], t.y[2]}))
                    continue;
                if (shows(t, px, py)) {
                    ++hidden;
                    break;
                }
            }
        }
    return float(hidden) / float(nx * ny);
}

float Hidden(const Draw::CoverRecord::Cover& c, const Rect& glyph, Pictures& pictures) {
    if (c.mesh >= 0) return MeshHidden(Draw::CoverRecord::Meshes()[std::size_t(c.mesh)], glyph, pictures);
    const auto found = pictures.find(c.texture);
    if (!c.texture || found == pictures.end() || found->second.pixels.empty()) return 1.0f;
    const Picture& p = found->second;
    const float left = std::max(glyph.x, c.left), right = std::min(glyph.x + glyph.width, c.right);
    const float top = std::max(glyph.y + glyph.height / 4.0f, c.top),
                bottom = std::min(glyph.y + glyph.height * 3.0f / 4.0f, c.bottom);
    if (right <= left || bottom <= top) return 0.0f;
    const float w = float(p.width), h = float(p.height);
    const auto tx = [&](float x) { return (c.u0 + (x - c.x0) / (c.x1 - c.x0) * (c.u1 - c.u0)) * w; };
    const auto ty = [&](float y) { return (c.v0 + (y - c.y0) / (c.y1 - c.y0) * (c.v1 - c.v0)) * h; };
    const auto clampTo = [](float t, std::uint32_t n) {
        return std::uint32_t(std::clamp(t, 0.0f, float(n)));
    };
    const std::uint32_t x0 = clampTo(std::floor(std::min(tx(left), tx(right))), p.width),
                        x1 = clampTo(std::ceil(std::max(tx(left), tx(right))), p.width),
                        y0 = clampTo(std::floor(std::min(ty(top), ty(bottom))), p.height),
                        y1 = clampTo(std::ceil(std::max(ty(top), ty(bottom))), p.height);
    if (x1 <= x0 || y1 <= y0) return 0.0f;
    std::size_t shown = 0;
    for (std::uint32_t y = y0; y < y1; ++y)
        for (std::uint32_t x = x0; x < x1; ++x)
            shown += Shows(p, std::size_t(y) * p.width + x) ? 1 : 0;
    const float share = float(shown) / float((x1 - x0) * (y1 - y0));
    return share * (right - left) * (bottom - top) / (glyph.width * glyph.height / 2.0f);
}

// The share of a glyph's letters that a sprite must hide to cover it.
constexpr float kHiddenShare = 0.2f;

void Resolve(State& s) {
    Pictures pictures;
    const std::vector<Draw::CoverRecord::Cover>& covers = Draw::CoverRecord::Covers();
    if (s.resolvedTexts == s.texts.size() && s.resolvedCovers == covers.size()) return;
    s.resolvedTexts = s.texts.size();
    s.resolvedCovers = covers.size();
    s.overlaps.clear();
    const auto room = [&s] { return s.overlaps.size() < TextLayoutReport::kMaxFaults; };
    for (std::size_t i = 0; i < s.texts.size() && room(); ++i) {
        const DrawnText& a = s.texts[i];
        for (std::size_t j = i + 1; j < s.texts.size() && room(); ++j) {
            const DrawnText& b = s.texts[j];
            if (a.source == b.source || !Touch(a.span, b.span)) continue;
            TextLayoutReport::Overlap o;
            for (std::size_t p = a.first; p < a.last; ++p) {
                for (std::size_t q = b.first; q < b.last; ++q) {
                    if (!GlyphsMeet(s.glyphs[p].box, s.glyphs[q].box)) continue;
                    if (o.count++ == 0) {
                        o.glyph = s.glyphs[p].box;
                        o.code = s.glyphs[p].code;
                        o.over = s.glyphs[q].box;
                    }
                    break;
                }
            }
            if (o.count == 0) continue;
            o.kind = TextLayoutReport::Overlap::Kind::Texts;
            o.text = Drawn(s, a);
            o.owner = a.owner;
            o.other = Drawn(s, b);
            o.otherOwner = b.owner;
            s.overlaps.push_back(std::move(o));
        }
        // The covers one group at a time: a sprite, or the parts of one window frame.
        for (std::size_t first = 0, end = 0; first < covers.size() && room(); first = end) {
            for (end = first + 1; end < covers.size() && covers[end].group == covers[first].group;)
                ++end;
            if (covers[first].order < a.end) continue;
            // A text drawn again where it was, after the cover (a window drawn over and over in a
            // frame of several passes), shows on top of it.
            const std::uint32_t coverOrder = covers[first].order;
            if (std::any_of(s.texts.begin() + std::ptrdiff_t(i) + 1, s.texts.end(), [&](const DrawnText& b) {
                    return b.source == a.source && b.begin > coverOrder &&
                           std::fabs(b.span.x - a.span.x) <= TextLayoutReport::kSlack &&
                           std::fabs(b.span.y - a.span.y) <= TextLayoutReport::kSlack;
                }))
                continue;
            constexpr float k = TextLayoutReport::kSlack;
            std::vector<std::pair<Rect, const Draw::CoverRecord::Cover*>> inks;
            Rect whole{covers[first].left, covers[first].top, 0.0f, 0.0f};
            float right = covers[first].right, bottom = covers[first].bottom;
            for (std::size_t n = first; n < end; ++n) {
                const Draw::CoverRecord::Cover& c = covers[n];
                whole.x = std::min(whole.x, c.left);
                whole.y = std::min(whole.y, c.top);
                right = std::max(right, c.right);
                bottom = std::max(bottom, c.bottom);
                const Rect quad{c.left + k, c.top + k, c.right - c.left - 2 * k, c.bottom - c.top - 2 * k};
                if (!Touch(a.span, quad)) continue;
                if (const std::optional<Rect> ink = OnScreen(Ink(c, pictures)))
                    inks.push_back({{ink->x + k, ink->y + k, ink->width - 2 * k, ink->height - 2 * k}, &c});
            }
            whole.width = right - whole.x;
            whole.height = bottom - whole.y;
            if (inks.empty()) continue;
            TextLayoutReport::Overlap o;
            for (std::size_t p = a.first; p < a.last; ++p) {
                const Rect& g = s.glyphs[p].box;
                const auto hit = std::find_if(inks.begin(), inks.end(), [&](const auto& ink) {
                    return CoverMeets(g, ink.first) && Hidden(*ink.second, g, pictures) >= kHiddenShare;
                });
                if (hit == inks.end()) continue;
                if (o.count++ == 0) {
                    const Rect& r = hit->first;
                    o.glyph = g;
                    o.code = s.glyphs[p].code;
                    o.over = {r.x - k, r.y - k, r.width + 2 * k, r.height + 2 * k};
                }
            }
            if (o.count == 0) continue;
            // A text that a window hides whole belongs to a screen under another one: nothing of it
            // shows cut.
            if (covers[first].kind == Draw::CoverRecord::Kind::Window &&
                std::size_t(o.count) == a.last - a.first)
                continue;
            o.kind = TextLayoutReport::Overlap::Kind::Covered;
            o.text = Drawn(s, a);
            o.owner = a.owner;
            if (covers[first].kind == Draw::CoverRecord::Kind::Window) {
                o.otherOwner = "window";
                o.over = whole;
                // The window is named by the first text drawn in it after it.
                for (const DrawnText& t : s.texts)
                    if (t.begin > covers[first].order && t.span.x >= whole.x - k && t.span.y >= whole.y - k &&
                        t.span.x + t.span.width <= whole.x + whole.width + k &&
                        t.span.y + t.span.height <= whole.y + whole.height + k) {
                        o.other = Drawn(s, t);
                        break;
                    }
            } else {
                o.otherOwner = covers[first].kind == Draw::CoverRecord::Kind::Model ? "model" : "sprite";
            }
            s.overlaps.push_back(std::move(o));
        }
    }
}

} // namespace TextLayoutReportLocal

TextLayoutReport::Holder::Holder(const char* owner, Rect bounds)
    : m_savedOwner(TextLayoutReportLocal::Current().owner),
      m_savedBounds(TextLayoutReportLocal::Current().bounds) {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    s.owner = owner;
    s.bounds = bounds;
}

TextLayoutReport::Holder::~Holder() {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    s.owner = m_savedOwner;
    s.bounds = m_savedBounds;
}

TextLayoutReport::GlyphLog::GlyphLog(std::vector<TextLayoutReport::Glyph>& log)
    : m_saved(TextLayoutReportLocal::Current().log) {
    TextLayoutReportLocal::Current().log = &log;
}

TextLayoutReport::GlyphLog::~GlyphLog() {
    TextLayoutReportLocal::Current().log = m_saved;
}

TextLayoutReport::Check::Check(const CStringBase& text)
    : m_text(text), m_kept(TextLayoutReportLocal::kNotKept) {
    if (!Draw::CoverRecord::Recording()) return;
    m_kept = TextLayoutReportLocal::Current().glyphs.size();
    m_order = Draw::CoverRecord::Take();
}

void TextLayoutReport::Check::Add(float x, float y, float width, float height, std::uint32_t code) {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    const Rect box{x, y, width, height};
    if (s.log) {
        if (m_whole.empty()) m_whole = Excerpt(m_text, m_text.GetTokens().size());
        s.log->push_back({&m_text, m_whole, s.owner, s.bounds, box, code});
    }
    if (m_kept != TextLayoutReportLocal::kNotKept) {
        // A glyph wholly off the screen is seen by nobody: it neither covers nor is covered.
        const float scale = Draw::CoverRecord::Scale();
        const float sx = Draw::CoverRecord::ShiftX() + x * scale,
                    sy = Draw::CoverRecord::ShiftY() + y * scale;
        const float sw = width * scale, sh = height * scale;
        if (sx + sw > 0.0f && sy + sh > 0.0f && sx < kScreenWidth && sy < kScreenHeight)
            s.glyphs.push_back({{sx, sy, sw, sh}, code});
    }
    if (!TextLayoutReportLocal::Outside(box, s.bounds)) return;
    if (m_count++ == 0) {
        m_first = box;
        m_code = code;
    }
}

TextLayoutReport::Check::~Check() {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    if (m_kept != TextLayoutReportLocal::kNotKept && s.glyphs.size() > m_kept) {
        float left = s.glyphs[m_kept].box.x, top = s.glyphs[m_kept].box.y, right = left, bottom = top;
        for (std::size_t i = m_kept; i < s.glyphs.size(); ++i) {
            const Rect& b = s.glyphs[i].box;
            left = std::min(left, b.x);
            top = std::min(top, b.y);
            right = std::max(right, b.x + b.width);
            bottom = std::max(bottom, b.y + b.height);
        }
        s.texts.push_back({&m_text,
                           s.owner,
                           m_order,
                           Draw::CoverRecord::Take(),
                           m_kept,
                           s.glyphs.size(),
                           {left, top, right - left, bottom - top}});
    }
    if (m_count == 0) return;
    if (s.faults.size() >= kMaxFaults) {
        ++s.dropped;
        return;
    }
    Fault fault;
    fault.owner = s.owner;
    fault.text = Excerpt(m_text);
    fault.bounds = s.bounds;
    fault.glyph = m_first;
    fault.code = m_code;
    fault.count = m_count;
    s.faults.push_back(std::move(fault));
}

void TextLayoutReport::BeginFrame() {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    s.faults.clear();
    s.dropped = 0;
    s.glyphs.clear();
    s.texts.clear();
    s.overlaps.clear();
    s.resolvedTexts = s.resolvedCovers = TextLayoutReportLocal::kNotKept;
    Draw::CoverRecord::BeginFrame();
}

const std::vector<TextLayoutReport::Overlap>& TextLayoutReport::Overlaps() {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    TextLayoutReportLocal::Resolve(s);
    return s.overlaps;
}

std::string TextLayoutReport::Overlap::Pair() const {
    std::string out = "\"" + text + "\" (" + owner + ") under ";
    if (otherOwner == "sprite") return out + "a sprite";
    if (otherOwner == "model") return out + "a 3D model";
    if (kind == Kind::Covered) return out + "the window \"" + other + "\"";
    return out + "\"" + other + "\" (" + otherOwner + ")";
}

std::string TextLayoutReport::DescribeOverlaps() {
    return DescribeOverlaps(Overlaps());
}

std::string TextLayoutReport::DescribeOverlaps(const std::vector<Overlap>& overlaps) {
    std::string out;
    char line[160];
    for (const Overlap& o : overlaps) {
        std::string glyph;
        TextLayoutReportLocal::AppendReadable(glyph, o.code);
        std::snprintf(
            line, sizeof line,
            ": %d glyph(s), the first '%s' at (%.0f, %.0f, %.0f x %.0f) under (%.0f, %.0f, %.0f x %.0f)\n",
            o.count, glyph.c_str(), o.glyph.x, o.glyph.y, o.glyph.width, o.glyph.height, o.over.x, o.over.y,
            o.over.width, o.over.height);
        out += o.Pair() + line;
    }
    return out;
}

const std::vector<TextLayoutReport::Fault>& TextLayoutReport::Faults() {
    return TextLayoutReportLocal::Current().faults;
}

std::size_t TextLayoutReport::Dropped() {
    return TextLayoutReportLocal::Current().dropped;
}

std::string TextLayoutReport::Describe() {
    std::string out;
    char line[256];
    for (const Fault& f : TextLayoutReportLocal::Current().faults) {
        std::string glyph;
        TextLayoutReportLocal::AppendReadable(glyph, f.code);
        std::snprintf(
            line, sizeof line,
            "\"%s\" in %s (%.0f, %.0f, %.0f x %.0f): %d glyph(s) out, the first '%s' at (%.0f, %.0f, "
            "%.0f x %.0f)\n",
            f.text.c_str(), f.owner.c_str(), f.bounds.x, f.bounds.y, f.bounds.width, f.bounds.height, f.count,
            glyph.c_str(), f.glyph.x, f.glyph.y, f.glyph.width, f.glyph.height);
        out += line;
    }
    if (Dropped() != 0) out += "and " + std::to_string(Dropped()) + " more\n";
    return out;
}

std::string TextLayoutReport::Excerpt(const CStringBase& text, std::size_t chars) {
    std::string out;
    std::size_t n = 0;
    for (const CStringBase::Data_s& t : text.GetTokens()) {
        if (n >= chars) {
            out += "...";
            break;
        }
        if (t.kind == CStringBase::KChar) {
            TextLayoutReportLocal::AppendReadable(out, static_cast<std::uint32_t>(t.value));
            ++n;
        } else if (t.kind == CStringBase::KBreak && n > 0) {
            out += " / ";
        }
    }
    return out;
}

} // namespace String
