// Markup parsing: the text of a CStringBase becomes a flat token list once.
#include "screen/CFont.h"
#include "framework/text/CStringBase.h"

#include <cstring>

namespace String {

namespace CStringParseLocal {

constexpr std::uint32_t kFullSpace = 0xE38080u; // U+3000
constexpr std::uint32_t kFullMinus = 0xEFBC8Du; // U+FF0D
constexpr std::uint32_t kFullComma = 0xEFBC8Cu; // U+FF0C

// Token values are ints, so a code with its top bit set, such as a four-byte character, turns
// negative here; a cast back to unsigned restores the bits.
int Code(std::uint32_t c) {
    return static_cast<int>(c);
}

std::uint32_t Widen(std::uint32_t c) {
    return c < 0x80 ? CFont::ToZenkaku(c) : c;
}

// The width mode in force at the end of a token list: full-width unless the last width token is
// the half-width one; proportional when the last proportional token switches it on.
struct WidthMode {
    bool full = true;
    bool prop = false;
};
// Width and proportional setting are independent, so each has its own backward scan: KProp, KHalf,
// KFull ends both full-width and proportional.
WidthMode ModeAtEnd(const CStringBase::Tokens& tokens) {
    WidthMode mode;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
        if (it->kind == CStringBase::KHalf || it->kind == CStringBase::KFull) {
            mode.full = it->kind == CStringBase::KFull;
            break;
        }
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
        if (it->kind == CStringBase::KProp || it->kind == CStringBase::KPropOff) {
            mode.prop = it->kind == CStringBase::KProp;
            break;
        }
    return mode;
}

} // namespace CStringParseLocal

// Returns the character's UTF-8 bytes packed into one number, not its code point: E3 80 80 becomes
// 0xE38080. Zero means the end of the text or a NUL byte. A malformed or cut-off sequence consumes
// one byte and yields kReplacementChar, so each call before the end moves pos forward and the
// loops over a text finish.
std::uint32_t ReadChar(std::string_view text, std::size_t* pos) {
    if (*pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[*pos]);
    if (lead < 0x80) {
        ++*pos;
        return lead;
    }
    std::size_t n = 0;
    if ((lead & 0xE0) == 0xC0)
        n = 2;
    else if ((lead & 0xF0) == 0xE0)
        n = 3;
    else if ((lead & 0xF8) == 0xF0)
        n = 4;
    if (n == 0 || *pos + n > text.size()) {
        ++*pos;
        return kReplacementChar;
    }
    std::uint32_t code = lead;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[*pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++*pos;
            return kReplacementChar;
        }
        code = code << 8 | b;
    }
    *pos += n;
    return code;
}

// Takes packed codes. Packed UTF-8 keeps code point order, so comparing the two ends is enough for
// a range. Plain ASCII matches nothing here, which is why FitToCells widens first.
bool IsSubFontChar(std::uint32_t code) {
    const auto in = [code](std::uint32_t cp0, std::uint32_t cp1) {
        return code >= CFont::PackCodePoint(cp0) && code <= CFont::PackCodePoint(cp1);
    };
    // U+3005 lies inside the first range below, so it has to be ruled out before that test.
    if (code == CFont::PackCodePoint(0x3005)) return false;
    if (in(0x3000, 0x303F) || in(0x3040, 0x30FF) || in(0xFF00, 0xFF9F)) return true;
    for (std::uint32_t cp : {0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x00D7u, 0x25A1u, 0x25B3u, 0x25CBu})
        if (code == CFont::PackCodePoint(cp)) return true;
    return false;
}

CStringBase::Arg CStringBase::Arg::FromNumber(long long number, std::string n) {
    return Arg(std::to_string(number), std::move(n));
}

CStringBase::Arg::Arg(TextID id, std::string n) : value(GetText(id)), name(std::move(n)) {}

// With markup off, Parse hands the value to PushLiteral, so a percent sign or backslash in it
// shows as a character and starts no form.
CStringBase::Arg CStringBase::Arg::Literal(std::string value, std::string name) {
    Arg a(std::move(value), std::move(name));
    a.markup = false;
    return a;
}

// The first argument with a matching name wins and the counter stays put; an unnamed form takes
// the next index. Nested Parse calls share the counter: if argument 0 of "%s%d" itself contains
// "%d", that inner form takes argument 1 and the outer %d argument 2.
const CStringBase::Arg* CStringBase::FindArg(std::string_view name, std::size_t& counter) const {
    if (!name.empty()) {
        for (const Arg& a : m_args)
            if (a.name == name) return &a;
        return nullptr;
    }
    // A positional form past the end of the list shows nothing.
    const std::size_t i = counter++;
    return i < m_args.size() ? &m_args[i] : nullptr;
}

void CStringBase::PushLiteral(Tokens& out, std::string_view value) {
    std::size_t p = 0;
    while (p < value.size()) {
        const std::uint32_t c = ReadChar(value, &p);
        if (c == 0 || c < 0x20) continue; // no control bytes from outside text
        out.push_back({KChar, CStringParseLocal::Code(CStringParseLocal::Widen(c))});
    }
}

// Appends a number as characters; n is its width in cells, 0 for the natural length. With
// placeholder set there is no padding: a KMove goes in first and receives the measured width once
// the digits are known. The number that uses grouping clears it, but only a placeholder number
// clears centre, so a plain %d leaves that request for a later form.
void CStringBase::ParseNumber(Tokens& out, std::string_view value, int n, bool placeholder, bool& grouping,
                              bool& centre) {
    std::size_t holder = 0;
    if (placeholder) {
        // An index, not a pointer: the tokens pushed later may move the list in memory.
        holder = out.size();
        out.push_back({KMove, 0});
    }
    bool negative = false;
    if (!value.empty() && value[0] == '-') {
        negative = true;
        value.remove_prefix(1);
    }
    const int L = static_cast<int>(value.size());
    // Digits plus commas: seven digits give 7 + 6 / 3 = 9.
    const int P = L + (grouping && L > 0 ? (L - 1) / 3 : 0);
    // The sign uses up one padding cell: "-42" in 6 cells is three spaces, the minus and two
    // digits.
    if (!placeholder && n > P)
        for (int i = 0; i < n - P - (negative ? 1 : 0); ++i)
            out.push_back({KChar, CStringParseLocal::Code(CStringParseLocal::kFullSpace)});
    int countdown = -1;
    if (grouping) {
        grouping = false;
        // Digits left before the next comma: 12345 starts at 2, so the comma lands before the 3. A
        // length divisible by three starts at 3, since 0 would put a comma in front of the number.
        // Without grouping the count stays at -1 and never reaches 0.
        countdown = L % 3 == 0 ? 3 : L % 3;
    }
    const CFont* sub = m_sub.get();
    const float scale = PropScale();
    // In half-width mode without proportional letters the digits are drawn a fixed cell apart, so a
    // right-aligned number is measured by those cells: measured by their ink it would end to the
    // right of its pen and run into what stands there (the money's "G").
    const CStringParseLocal::WidthMode mode = CStringParseLocal::ModeAtEnd(out);
    const bool fixedCells = !mode.full && !mode.prop;
    float width = 0.0f;
    int glyphs = 0;
    const auto measure = [&](std::uint32_t code) {
        if (fixedCells) {
            width += SubAdvance(code, false, width);
            ++glyphs;
            return;
        }
        // Spacing goes between glyphs only, and each scaled advance is cut to whole pixels by
        // itself: 10.8 adds 10.
        float adv = sub ? static_cast<float>(sub->GetProportional(code).width) : 24.0f;
        if (glyphs > 0 && sub) width += static_cast<float>(sub->spacing);
        width += static_cast<float>(static_cast<int>(adv * scale));
        ++glyphs;
    };
    if (negative) {
        out.push_back({KChar, CStringParseLocal::Code(CStringParseLocal::kFullMinus)});
        measure(CStringParseLocal::kFullMinus);
    }
    int remaining = P;
    std::size_t p = 0;
    while (p < value.size()) {
        const std::size_t before = p;
        const std::uint32_t c = ReadChar(value, &p);
        // The high digits give way in a narrow field: 12345 ungrouped with n = 3 passes over 1 and
        // 2 and shows 345.
        const bool skip = n > 0 && remaining > n;
        if (countdown == 0) {
            if (!skip) {
                out.push_back({KChar, CStringParseLocal::Code(CStringParseLocal::kFullComma)});
                measure(CStringParseLocal::kFullComma);
            }
            countdown = 3;
        }
        if (!skip) {
            out.push_back({KChar, CStringParseLocal::Code(CStringParseLocal::Widen(c))});
            measure(CStringParseLocal::Widen(c));
        }
        remaining -= static_cast<int>(p - before);
        if (countdown > 0) --countdown;
    }
    if (placeholder) {
        std::uint32_t w = static_cast<std::uint32_t>(centre ? width / 2 : width);
        // The top bit marks a measured width. Numbers written in the markup are capped at
        // 0x7FFFFFFF, so a %X move never carries it.
        out[holder].value = CStringParseLocal::Code(w | 0x80000000u);
        centre = false;
    }
}

// Cuts the value to a number of cells, a wide character taking two and a narrow one taking one,
// and pads with spaces unless noFill is set. The result is still markup for Parse to read, so
// escapes are copied without costing a cell. With literal set, backslash and percent count as
// ordinary characters.
std::string CStringBase::FitToCells(std::string_view value, int cells, const Tokens& main, bool noFill,
                                    bool literal) const {
    bool full = true;
    for (auto it = main.rbegin(); it != main.rend(); ++it) {
        if (it->kind == KHalf || it->kind == KProp) {
            full = false;
            break;
        }
        if (it->kind == KFull) break;
    }
    std::string out;
    std::size_t p = 0;
    while (p < value.size() && cells > 0) {
        const std::size_t start = p;
        const std::uint32_t c = ReadChar(value, &p);
        if (!literal) {
            if (c == '\n' || c == '\r') {
                out.append(value.substr(start, p - start));
                continue;
            }
            if (c == '\\') {
                const std::size_t s2 = p;
                const std::uint32_t e = ReadChar(value, &p);
                if (e == 'h' || e == 'p') full = false;
                if (e == 'z') full = true;
                out.append("\\");
                out.append(value.substr(s2, p - s2));
                continue;
            }
            if (c == '%') {
                // An unnamed value form such as "%5d" is left out whole, so it takes no cell and
                // later draws no argument from the counter.
                std::size_t q = p;
                while (q < value.size() && value[q] >= '0' && value[q] <= '9')
                    ++q;
                if (q < value.size() && std::strchr("dDsS", value[q])) {
                    p = q + 1;
                    continue;
                }
                out.append(value.substr(start, p - start));
                continue;
            }
        } else if (c < 0x20) {
            // PushLiteral drops these bytes too, so they must not use up a cell.
            continue;
        }
        // In a narrow mode "AB" and an ideograph count 1 + 1 + 2 = 4; in full-width mode they
        // count 6.
        const int count = (full || !IsSubFontChar(CStringParseLocal::Widen(c))) ? 2 : 1;
        out.append(value.substr(start, p - start));
        cells -= count;
    }
    if (!noFill)
        for (; cells > 0; --cells)
            out.push_back(' ');
    return out;
}

// Appends to out and calls itself for text arguments. counter and grouping run on through those
// calls, so a "\," before %s can reach a number inside the argument, while centre belongs to one
// call. A NUL byte or an unfinished escape or form ends the text being read.
void CStringBase::Parse(Tokens& out, std::string_view text, std::size_t& counter, bool& grouping,
                        bool literal) {
    if (literal) {
        PushLiteral(out, text);
        return;
    }
    bool centre = false;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::uint32_t c = ReadChar(text, &p);
        if (c == 0) break;
        if (c == '\n') {
            out.push_back({KBreak, 0});
            continue;
        }
        if (c == '\r') {
            out.push_back({KPage, 0});
            continue;
        }
        if (c == '\\') {
            if (p >= text.size()) break;
            switch (ReadChar(text, &p)) {
            case 'n':
                out.push_back({KBreak, 0});
                break;
            case 'r':
                out.push_back({KPage, 0});
                break;
            case 'k':
                out.push_back({KKeyWait, 0});
                break;
            case 'h':
                out.push_back({KHalf, 0});
                break;
            case 'z':
                out.push_back({KFull, 0});
                break;
            case 'p':
                out.push_back({KProp, 0});
                break;
            case 'm':
                out.push_back({KPropOff, 0});
                break;
            case ',':
                grouping = true;
                break;
            case 'C':
                centre = true;
                break;
            // An unknown escape vanishes together with its letter, so a doubled backslash shows
            // nothing.
            default:
                break;
            }
            continue;
        }
        if (c != '%') {
            out.push_back({KChar, CStringParseLocal::Code(CStringParseLocal::Widen(c))});
            continue;
        }
        // A % form.
        if (p >= text.size()) break;
        std::string name;
        if (text[p] == '{') {
            const std::size_t close = text.find('}', p + 1);
            if (close == std::string_view::npos) break;
            std::size_t q = p + 1;
            while (q < close)
                name.push_back(static_cast<char>(ReadChar(text.substr(0, close), &q) & 0xFF));
            p = close + 1;
        }
        long long n = 0;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
            // Digits past the cap are consumed but not added, so a long run cannot overflow n; the
            // clamp below then makes it fit an int.
            if (n < 0x7FFFFFFF) n = n * 10 + (text[p] - '0');
            ++p;
        }
        if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
        if (p >= text.size()) break;
        const std::uint32_t letter = ReadChar(text, &p);
        const int N = static_cast<int>(n);
        switch (letter) {
        case 'c':
            out.push_back({KColor, N});
            break;
        case 'x':
            out.push_back({KPenX, N});
            break;
        case 'y':
            out.push_back({KPenY, N});
            break;
        case 'w':
            out.push_back({KSpeed, N});
            break;
        case 'u':
            out.push_back({KScroll, N});
            break;
        case 'X':
            out.push_back({KMove, N});
            break;
        case 'M':
            out.push_back({KIcon, N});
            break;
        case 'd':
        case 'D': {
            const Arg* a = FindArg(name, counter);
            // A missing argument is an empty number: "%5d" then gives five full-width spaces.
            ParseNumber(out, a ? std::string_view(a->value) : std::string_view(), N, letter == 'D', grouping,
                        centre);
            break;
        }
        case 's':
        case 'S': {
            const Arg* a = FindArg(name, counter);
            // Arguments nest only so deep: one that names itself ends.
            if (!a || m_parseDepth >= 8) break;
            ++m_parseDepth;
            // Lowers the depth on each way out of this case, exceptions included; a missed
            // decrement would eat into the limit for later arguments.
            struct Leave {
                int& depth;
                ~Leave() { --depth; }
            } leave{m_parseDepth};
            const bool lit = !a->markup;
            std::string value = N == 0 ? a->value : FitToCells(a->value, N, out, letter == 'S', lit);
            if (letter == 's') {
                Parse(out, value, counter, grouping, lit);
                break;
            }
            Tokens sub;
            // The move has to stand before the characters it measures, so they are parsed into
            // their own list first.
            Parse(sub, value, counter, grouping, lit);
            const CStringParseLocal::WidthMode mode = CStringParseLocal::ModeAtEnd(out);
            // Measured in the mode in force before the value; just the first line's width counts.
            const Lines lines = Measure(sub, mode.full && !mode.prop, mode.prop);
            std::uint32_t w = lines.empty() ? 0 : lines[0].width;
            if (centre) w /= 2;
            centre = false;
            out.push_back({KMove, CStringParseLocal::Code(w | 0x80000000u)});
            out.insert(out.end(), sub.begin(), sub.end());
            break;
        }
        default:
            break;
        }
    }
}

} // namespace String
