#include "framework/text/TextLayoutReport.h"

#include "framework/text/CStringBase.h"

#include <cstdio>

namespace String {

namespace TextLayoutReportLocal {

struct State {
    const char* owner = "screen";
    TextLayoutReport::Rect bounds{0.0f, 0.0f, TextLayoutReport::kScreenWidth,
                                  TextLayoutReport::kScreenHeight};
    std::vector<TextLayoutReport::Fault> faults;
    std::size_t dropped = 0;
    std::vector<TextLayoutReport::Glyph>* log = nullptr;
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

} // namespace TextLayoutReportLocal

TextLayoutReport::Holder::Holder(const char* owner, Rect bounds)
    : m_savedOwner(TextLayoutReportLocal::Current().owner), m_savedBounds(TextLayoutReportLocal::Current().bounds) {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    s.owner = owner;
    s.bounds = bounds;
}

TextLayoutReport::Holder::~Holder() {
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    s.owner = m_savedOwner;
    s.bounds = m_savedBounds;
}

TextLayoutReport::GlyphLog::GlyphLog(std::vector<TextLayoutReport::Glyph>& log) : m_saved(TextLayoutReportLocal::Current().log) {
    TextLayoutReportLocal::Current().log = &log;
}

TextLayoutReport::GlyphLog::~GlyphLog() {
    TextLayoutReportLocal::Current().log = m_saved;
}

TextLayoutReport::Check::Check(const CStringBase& text) : m_text(text) {}

void TextLayoutReport::Check::Add(float x, float y, float width, float height, std::uint32_t code) {
    const TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
    const Rect box{x, y, width, height};
    if (s.log) {
        if (m_whole.empty()) m_whole = Excerpt(m_text, m_text.GetTokens().size());
        s.log->push_back({&m_text, m_whole, s.owner, s.bounds, box, code});
    }
    if (!TextLayoutReportLocal::Outside(box, s.bounds)) return;
    if (m_count++ == 0) {
        m_first = box;
        m_code = code;
    }
}

TextLayoutReport::Check::~Check() {
    if (m_count == 0) return;
    TextLayoutReportLocal::State& s = TextLayoutReportLocal::Current();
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
