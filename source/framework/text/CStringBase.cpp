/*
 * Carries a text from markup to screen in three stages. SetText has the markup parsed into
 * m_tokens and measured into m_lines, Update moves tokens at typing speed into the display list
 * m_display, and Draw walks that list, fills one vertex buffer per font and submits both.
 * m_typePos separates the typed tokens from those still to come. Measuring and drawing apply the
 * same width modes and advances, so a change to one needs the same change in the other, or aligned
 * lines shift. The buffers are sized from the character counts in m_lines, which is why new or
 * appended text ends in AllocateGlyphBuffers.
 */
#include "framework/text/CStringBase.h"

#include "framework/script/Behaviour.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/CValue.h"
#include "framework/text/MessageInput.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowFrameBase.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "kernel/graphics/Graphics.h"
#include "screen/CFont.h"

#include <algorithm>

namespace String {

namespace CStringBaseLocal {

// Codes are the UTF-8 bytes of a character packed into one integer, not code points: U+00B7 is the
// bytes C2 B7, hence 0xC2B7.
constexpr std::uint32_t kMiddleDot = 0xC2B7u;     // U+00B7
constexpr std::uint32_t kHyphenPoint = 0xE280A7u; // U+2027
constexpr float kDefaultCell = 24.0f;

// Marker codes of the display list.
constexpr std::uint32_t kMBreak = 10, kMHalf = 0x68, kMFull = 0x7A, kMProp = 0x70, kMPropOff = 0x6D,
                        kMPenX = 0x78, kMPenY = 0x79, kMMove = 0x58, kMIcon = 0x4D;

// A missing font or a width of zero gives 24, so that fixed cells still move the pen on.
float Cell(const CFont* f) {
    return f && f->charWidth > 0 ? f->charWidth : kDefaultCell;
}
float LineHeight(const CFont* f) {
    return f && f->charHeight > 0 ? f->charHeight : kDefaultCell;
}

// The two dots take half a cell only while CurrentLanguage is 2 or more. Measure and Draw both
// reach this through MainAdvance, so the measured and the drawn width change together.
bool HalfCellChar(std::uint32_t code) {
    return (code == kMiddleDot || code == kHyphenPoint) && CurrentLanguage >= 2;
}

// The widened digits and comma of a grouped number ("\,%d").
constexpr std::uint32_t kWideComma = 0xEFBC8Cu, kWideZero = 0xEFBC90u, kWideNine = 0xEFBC99u;

// A plain range test works on packed codes here because the ten digits differ only in their last
// byte, 0x90 to 0x99.
bool WideDigit(std::uint32_t code) {
    return code >= kWideZero && code <= kWideNine;
}

// Whether entry i of a display list is a comma between two digits.
template <class Entries> bool GroupingComma(const Entries& display, std::size_t i) {
    // The index checks come before the neighbours are read. A comma that is the first or last
    // entry therefore never counts, and "12," keeps its comma at full width.
    return display[i].code == kWideComma && i > 0 && i + 1 < display.size() &&
           WideDigit(display[i - 1].code) && WideDigit(display[i + 1].code);
}

// Whether entry i of a display list stands where a line or a column begins: first, or after a
// line break, a mode marker or a pen place.
template <class Entries> bool StartsAColumn(const Entries& display, std::size_t i) {
    // The start of the list is tested first, since entry 0 has no entry before it to read.
    if (i == 0) return true;
    const std::uint32_t before = display[i - 1].code;
    return before == kMBreak || before == kMHalf || before == kMFull || before == kMProp ||
           before == kMPropOff || before == kMPenX || before == kMPenY;
}

// The commas between digits of the run of digits and commas that entry i begins (none when entry
// i follows a digit or such a comma).
template <class Entries> int GroupingCommasAhead(const Entries& display, std::size_t i) {
    // Gives the count once per number, at its first digit: in "1,234,567" the 1 gets 2 and each
    // later digit gets 0. Draw moves the pen by this count, so a second answer within one number
    // would move it twice.
    if (!WideDigit(display[i].code) ||
        (i > 0 && (WideDigit(display[i - 1].code) || GroupingComma(display, i - 1))))
        return 0;
    int commas = 0;
    // The scan runs over commas of both sorts but counts only those between digits, so "1,234,"
    // gives 1.
    for (std::size_t j = i + 1;
         j < display.size() && (WideDigit(display[j].code) || display[j].code == kWideComma); ++j)
        if (GroupingComma(display, j)) ++commas;
    return commas;
}

// One row per palette set, one column for each of colours 0 to 3. The words hold alpha in the top
// byte, which Draw multiplies into its own fade.
constexpr std::uint32_t kPalette[3][4] = {
    {0xFFF0F0F0, 0xFFA878E8, 0xFF80F880, 0xFF98F8F8},
    {0xFFC1DDFF, 0xFF5B2E7F, 0xFF2B6B3C, 0xFF59AEE3},
    {0xFF3C90F9, 0xFFA878E8, 0xFF80F880, 0xFF98F8F8},
};
// Colours 4 to 16, the same in every palette set. Colour 13 is index 9, 0x80F0F0F0, and so starts
// from an alpha of 128 instead of 255.
constexpr std::uint32_t kFixed[13] = {0xFFF4AC72, 0xFFDEFFD8, 0xFFFFF3D7, 0xFF292B47, 0xFF3C90F9,
                                      0xFF0092DE, 0xFFC6DE00, 0xFF3CFF00, 0xFFFFC600, 0x80F0F0F0,
                                      0xFFECB07A, 0xFF787878, 0xFFE7BF9C};

} // namespace CStringBaseLocal

// Neither argument needs checking by the caller: a set outside 0-2 is read as set 0 before the
// number is looked up, so both table indices stay in range.
std::uint32_t CStringBase::ColorWord(int number, int set) {
    if (set < 0 || set > 2) set = 0;
    if (number >= 0 && number <= 3) return CStringBaseLocal::kPalette[set][number];
    if (number >= 4 && number <= 16) return CStringBaseLocal::kFixed[number - 4];
    return CStringBaseLocal::kPalette[set][0]; // a colour outside the table draws as colour 0
}

std::uint32_t CStringBase::GetColor() const {
    return ColorWord(m_colour, m_paletteSet);
}

CStringBase::CStringBase(std::string_view text, int colour, unsigned delay, std::shared_ptr<CFont> main,
                         std::shared_ptr<CFont> sub)
    : CStringBase(text, Args{}, colour, delay, std::move(main), std::move(sub)) {}

// The accumulator starts at the full delay, so the first character appears on the first Update
// instead of after a wait. SetText comes last because measuring reads the fonts.
CStringBase::CStringBase(std::string_view text, Args args, int colour, unsigned delay,
                         std::shared_ptr<CFont> main, std::shared_ptr<CFont> sub)
    : m_colour(colour), m_delay(static_cast<float>(delay)), m_main(std::move(main)), m_sub(std::move(sub)),
      m_accum(static_cast<float>(delay)), m_args(std::move(args)) {
    SetText(text);
}

CStringBase::CStringBase(TextID id, int colour, unsigned delay, std::shared_ptr<CFont> main,
                         std::shared_ptr<CFont> sub)
    : CStringBase(std::string_view(GetText(id)), colour, delay, std::move(main), std::move(sub)) {}

namespace CStringBaseLocal {
// The separator goes between lines only, so an empty list gives an empty string and an empty
// string within the list keeps its blank line.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) s += "\n";
        s += lines[i];
    }
    return s;
}
} // namespace CStringBaseLocal

// The joined string is a temporary that lives until the delegated constructor returns. That is
// long enough, as the tokens hold plain numbers and no view of the text.
CStringBase::CStringBase(const std::vector<std::string>& lines, int colour, unsigned delay,
                         std::shared_ptr<CFont> main, std::shared_ptr<CFont> sub)
    : CStringBase(std::string_view(CStringBaseLocal::JoinLines(lines)), colour, delay, std::move(main),
                  std::move(sub)) {}

CStringBase::~CStringBase() {
    // Buffers made while the device lived go with it when it is gone already.
    if (!Kernel::Graphics::GetObject()) return;
    for (Kernel::BufferHandle*& b : m_buffers)
        if (b) Kernel::Graphics::ReleaseBufferLater(b);
}

std::unique_ptr<CStringBase> CStringBase::CreateDefault(std::string_view text, Args args, int colour,
                                                        unsigned delay) {
    return std::make_unique<CStringBase>(text, std::move(args), colour, delay, CurrentMainFont(),
                                         CurrentSubFont());
}

// Replaces tokens, lines and buffers. The typing position, the accumulator and the display list
// stay as they are.
void CStringBase::SetText(std::string_view text) {
    m_tokens.clear();
    // A starting guess of three bytes per token, the UTF-8 size of a kana or common kanji. Text
    // with more tokens than that only makes the vector grow.
    m_tokens.reserve(text.size() / 3);
    std::size_t counter = 0;
    bool grouping = false;
    Parse(m_tokens, text, counter, grouping);
    // Measuring starts in full width with proportional off, the same modes in which Draw starts.
    m_lines = Measure(m_tokens, true, false);
    AllocateGlyphBuffers();
}

float CStringBase::PropScale() const {
    return FontEntryOf(m_sub.get()) == 3 ? m_propScale3 : m_propScaleOther;
}

// Sets only the factor that PropScale reads for the current second font; the other keeps its
// value. The widths are measured again, but the buffers can stay because the number of characters
// is unchanged.
void CStringBase::SetProportionalScale(float s) {
    if (FontEntryOf(m_sub.get()) == 3)
        m_propScale3 = s;
    else
        m_propScaleOther = s;
    m_lines = Measure(m_tokens, true, false);
}

// Factors multiply up over repeated calls: 0.9 twice leaves 0.81. Both proportional factors are
// narrowed, so the result holds whichever of them PropScale picks.
void CStringBase::Narrow(float factor) {
    m_propScale3 *= factor;
    m_propScaleOther *= factor;
    m_hScale *= factor;
    m_spaceScale *= factor;
    m_lines = Measure(m_tokens, true, false);
}

float CStringBase::MainAdvance(std::uint32_t code) const {
    const float w = m_hScale * CStringBaseLocal::Cell(m_main.get());
    return CStringBaseLocal::HalfCellChar(code) ? w / 2 : w;
}

// The gap is put before a glyph and left out while the line is still empty, so n glyphs count n -
// 1 gaps. Widths 10 and 12 with a gap of 2 measure 24, while the pen in Draw, which adds the gap
// after each glyph, ends at 26.
float CStringBase::SubAdvance(std::uint32_t code, bool proportional, float current) const {
    if (!proportional) return m_hScale * CStringBaseLocal::Cell(m_sub.get());
    const CFont* f = m_sub.get();
    float w = 0.0f;
    if (current > 0.0f && f) w += static_cast<float>(f->spacing) * m_spaceScale;
    const float adv = f ? static_cast<float>(f->GetProportional(code).width) : CStringBaseLocal::kDefaultCell;
    return w + adv * PropScale();
}

// Returns one line more than there are breaks, so even an empty token list gives one line of width
// 0. The width modes carry over from line to line. With 24-wide cells, two characters, a break and
// a third give {2, 48} and {1, 24}. Icons, moves and pen places add no width.
CStringBase::Lines CStringBase::Measure(const Tokens& tokens, bool full, bool prop) const {
    Lines lines;
    Line line;
    float width = 0.0f;
    for (const Data_s& t : tokens) {
        switch (t.kind) {
        case KChar: {
            const auto code = static_cast<std::uint32_t>(t.value);
            ++line.count;
            if (!full && IsSubFontChar(code))
                width += SubAdvance(code, prop, width);
            else
                width += MainAdvance(code);
            break;
        }
        case KBreak:
            // The fraction is cut off: a width of 33.6 is stored as 33, and alignment works from
            // that.
            line.width = static_cast<unsigned>(width);
            lines.push_back(line);
            line = Line{};
            width = 0.0f;
            break;
        case KHalf:
            full = false;
            break;
        case KFull:
            full = true;
            break;
        // Turning proportional on also leaves full width, but turning it off does not bring full
        // width back; that takes a KFull. Draw treats its markers the same way.
        case KProp:
            prop = true;
            full = false;
            break;
        case KPropOff:
            prop = false;
            break;
        default:
            break;
        }
    }
    // The last line has no break token to close it, so it is stored here.
    line.width = static_cast<unsigned>(width);
    lines.push_back(line);
    return lines;
}

// Each character needs six vertices, two triangles. Both buffers get room for the whole text,
// since any share of the characters may fall to either font. Without a device, or with no
// characters, the buffer pointers stay null and Draw passes over them.
void CStringBase::AllocateGlyphBuffers() {
    std::size_t total = 0;
    for (const Line& l : m_lines) {
        total += l.count;
        m_widest = std::max(m_widest, static_cast<float>(l.width));
    }
    // Counts characters only; markers in the display list may still make it grow.
    m_display.reserve(total);
    const bool device = Kernel::Graphics::GetObject() != nullptr;
    for (Kernel::BufferHandle*& b : m_buffers) {
        if (b && device) Kernel::Graphics::ReleaseBufferLater(b);
        b = nullptr;
    }
    m_bufferVertices = total * 6;
    if (total == 0 || !device) return;
    for (Kernel::BufferHandle*& b : m_buffers)
        b = Kernel::Graphics::CreateBuffer(0, static_cast<std::uint32_t>(total * 6));
}

// The arguments must not be this text's own vectors, because insert would read from the storage it
// is moving. No break token is added here, so the lists passed in have to contain the breaks that
// match their lines.
void CStringBase::AppendTokens(const Tokens& tokens, const Lines& lines) {
    m_tokens.insert(m_tokens.end(), tokens.begin(), tokens.end());
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    AllocateGlyphBuffers();
}

// Modes 1 and 2 place the line around x or ending at x; 3 and 4 place it inside a block that
// starts at x and is as wide as the widest line. With x 100, widest 96 and a line of 48, modes 1
// to 4 give 76, 52, 124 and 148. A line beyond the list counts as width 0.
float CStringBase::LineStartX(float x, int alignment, std::size_t line) const {
    const float w = line < m_lines.size() ? static_cast<float>(m_lines[line].width) : 0.0f;
    switch (alignment) {
    case 1:
        return x - w / 2;
    case 2:
        return x - w;
    case 3:
        return x + (m_widest - w) / 2;
    case 4:
        return x + m_widest - w;
    default:
        return x;
    }
}

std::array<float, 2> CStringBase::GetFontMetrics(int which) const {
    const CFont* f = which == 0 ? m_main.get() : m_sub.get();
    return {CStringBaseLocal::Cell(f), CStringBaseLocal::LineHeight(f)};
}

// Writes to the font object itself, which is shared, so other texts holding the same font change
// too. The lines of this text are not measured again here.
void CStringBase::SetFontMetrics(float cellWidth, float lineHeight) {
    if (!m_main) return;
    m_main->charWidth = cellWidth;
    m_main->charHeight = lineHeight;
}

// Moves as many tokens as the elapsed time allows and leaves m_typePos on the first one not done.
// It stops early at a character whose delay has not passed, at a key wait, or after a scroll that
// removed lines.
bool CStringBase::Update() {
    bool instant = false;
    // The key is read once per call and speeds up every character this call reaches. When a key
    // wait is next it is not asked for here, which leaves the question to the KKeyWait case.
    if (m_delay > 0.0f && m_typePos < m_tokens.size() && m_tokens[m_typePos].kind != KKeyWait)
        instant = CheckMessageKey(false);
    std::uint32_t colour = GetColor();
    const float f = FrameTimeFactor();
    while (m_typePos < m_tokens.size()) {
        const Data_s t = m_tokens[m_typePos];
        switch (t.kind) {
        case KChar:
            if (instant) {
                m_accum = 0.0f;
            } else {
                // The frame factor is added for each character tried, not once per call. With
                // delay 3 and factor 1, the character after a typed one is tried in the same call
                // (1), again in the next (2), and appears in the one after (3). A delay no larger
                // than the factor lets a whole run out in one call.
                if (m_accum < m_delay) {
                    m_accum += f;
                    if (m_accum < m_delay) return true;
                }
                m_accum -= m_delay;
            }
            m_display.push_back({static_cast<std::uint32_t>(t.value), colour});
            break;
        case KBreak:
            m_display.push_back({CStringBaseLocal::kMBreak, 0});
            break;
        case KHalf:
            m_display.push_back({CStringBaseLocal::kMHalf, 0});
            break;
        case KFull:
            m_display.push_back({CStringBaseLocal::kMFull, 0});
            break;
        case KProp:
            m_display.push_back({CStringBaseLocal::kMProp, 0});
            break;
        case KPropOff:
            m_display.push_back({CStringBaseLocal::kMPropOff, 0});
            break;
        // A new page drops the typed entries but must keep the width modes, because Draw knows
        // them only from markers in the list.
        case KPage: {
            std::uint32_t width = 0;
            bool prop = false;
            for (const Entry& e : m_display) {
                if (e.code == CStringBaseLocal::kMHalf || e.code == CStringBaseLocal::kMFull) width = e.code;
                if (e.code == CStringBaseLocal::kMProp) prop = true;
                if (e.code == CStringBaseLocal::kMPropOff) prop = false;
            }
            m_display.clear();
            // The proportional marker goes first because it also switches full width off in Draw;
            // the width marker after it then has the last word.
            if (prop) m_display.push_back({CStringBaseLocal::kMProp, 0});
            if (width) m_display.push_back({width, 0});
            break;
        }
        case KColor:
            // Stored in the member so that the colour lasts into later calls. Entries already
            // typed hold a finished colour word and do not change.
            m_colour = t.value;
            colour = GetColor();
            break;
        case KPenX:
            m_display.push_back({CStringBaseLocal::kMPenX, static_cast<std::uint32_t>(t.value)});
            break;
        case KPenY:
            m_display.push_back({CStringBaseLocal::kMPenY, static_cast<std::uint32_t>(t.value)});
            break;
        case KMove:
            m_display.push_back({CStringBaseLocal::kMMove, static_cast<std::uint32_t>(t.value)});
            break;
        case KIcon:
            m_display.push_back({CStringBaseLocal::kMIcon, static_cast<std::uint32_t>(t.value)});
            break;
        // The new delay applies from the next character on. A message speed of 3 with a token
        // value of 2 at factor 1 gives 5.
        case KSpeed:
            m_delay = (static_cast<float>(QXFramework::Behaviour::GetMessageSpeed()) +
                       static_cast<float>(t.value)) *
                      f;
            break;
        case KScroll: {
            // Advanced before anything else, because both ways out of this case skip the increment
            // at the end of the loop.
            ++m_typePos;
            int seen = 0;
            std::size_t cut = m_display.size();
            // Finds the break that ends line number t.value. With value 1 and the entries A,
            // break, B, cut is 1 and only B remains. With too few breaks nothing is removed and
            // typing goes on in the same call.
            for (std::size_t i = 0; i < m_display.size(); ++i)
                if (m_display[i].code == CStringBaseLocal::kMBreak && ++seen == t.value) {
                    cut = i;
                    break;
                }
            if (cut == m_display.size()) continue;
            std::uint32_t width = 0;
            bool prop = false;
            // The removed lines may hold the markers that set the current modes, so these are
            // collected up to the cut and put back in front.
            for (std::size_t i = 0; i <= cut; ++i) {
                const std::uint32_t c = m_display[i].code;
                if (c == CStringBaseLocal::kMHalf || c == CStringBaseLocal::kMFull) width = c;
                if (c == CStringBaseLocal::kMProp) prop = true;
                if (c == CStringBaseLocal::kMPropOff) prop = false;
            }
            m_display.erase(m_display.begin(), m_display.begin() + static_cast<std::ptrdiff_t>(cut + 1));
            std::vector<Entry> front;
            if (prop) front.push_back({CStringBaseLocal::kMProp, 0});
            if (width) front.push_back({width, 0});
            m_display.insert(m_display.begin(), front.begin(), front.end());
            return m_typePos < m_tokens.size();
        }
        case KKeyWait:
            // The request is made once per wait: the flag stays set over the calls that find no
            // key and is cleared when the wait ends.
            if (!AutoKeyRequest) {
                CpuKeyPush(0x10, 30);
                AutoKeyRequest = true;
            }
            if (!CheckMessageKey(true)) return true;
            QXFramework::PlaySE(57);
            // The first character after the wait takes its full delay again.
            m_accum = 0.0f;
            ++m_typePos;
            AutoKeyRequest = false;
            if (VoiceCut) QXFramework::SoundPlayerInstance().StopVoice(5);
            return m_typePos < m_tokens.size();
        default:
            break;
        }
        ++m_typePos;
    }
    return false;
}

// Skips the first skip lines, then draws up to limit lines, where 0 or less sets no limit; a
// negative wrap turns wrapping off. Glyphs go to the buffers during the walk, and icons are kept
// back until the text has been drawn.
void CStringBase::Draw(float x, float y, int alignment, int skip, int limit, float wrap,
                       std::array<float, 2> offset) {
    if (QX3D::DrawSuspend) return;
    m_lastExtent = {0.0f, 0.0f};
    if (m_display.empty()) return;
    CFont* fonts[2] = {m_main.get(), m_sub.get()};
    CFont::Vertex* out[2] = {nullptr, nullptr};
    std::size_t written[2] = {0, 0};
    // On the null graphics device nothing reads the vertices: the glyph quads are counted (the same
    // draws with the same vertex counts), not built.
    const bool build = Kernel::Graphics::GetDeviceKind() != Kernel::Graphics::DeviceKind::Null;
    bool filling[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (!m_buffers[i] || !fonts[i]) continue;
        if (build) out[i] = static_cast<CFont::Vertex*>(Kernel::Graphics::LockBufferAddress(m_buffers[i]));
        filling[i] = !build || out[i] != nullptr;
    }
    std::size_t line = 0;
    // The horizontal offset applies to the first line only, as each later line start is worked out
    // from x alone. The vertical one lasts until a pen place sets penY.
    float penX = LineStartX(x, alignment, 0) + offset[0];
    float penY = y + offset[1];
    bool full = true, prop = false;
    const float right = x + wrap;
    const float lineH = CStringBaseLocal::LineHeight(fonts[0]);
    const int mainEntry = FontEntryOf(fonts[0]), subEntry = FontEntryOf(fonts[1]);
    struct Icon {
        std::uint32_t n;
        float x, y;
        bool full;
    };
    std::vector<Icon> icons;
    std::size_t i = 0;
    // Leaves i on the entry after the last skipped break. penY is not moved, so the first line
    // shown stands at the top. With fewer breaks than skip, i reaches the end and no text is
    // drawn.
    for (; skip > 0 && i < m_display.size(); ++i)
        if (m_display[i].code == CStringBaseLocal::kMBreak && --skip == 0) {
            ++line;
            penX = LineStartX(x, alignment, line);
        } else if (m_display[i].code == CStringBaseLocal::kMBreak) {
            ++line;
        }
    const float scale = PropScale();
    // The blanks still to come of a padded number whose field the first of them has taken.
    int padsLeft = 0;
    TextLayoutReport::Check layout(*this);
    for (; i < m_display.size(); ++i) {
        const Entry& e = m_display[i];
        switch (e.code) {
        case CStringBaseLocal::kMBreak:
            // A limit of 2 goes to 1 at the first break and to 0 at the second, which ends the
            // walk after two lines. Leaving by the label still unlocks the buffers and draws what
            // was written.
            if (--limit == 0) goto done;
            ++line;
            penX = LineStartX(x, alignment, line);
            penY += lineH;
            continue;
        case CStringBaseLocal::kMHalf:
            full = false;
            continue;
        case CStringBaseLocal::kMFull:
            full = true;
            continue;
        case CStringBaseLocal::kMProp:
            prop = true;
            full = false;
            continue;
        case CStringBaseLocal::kMPropOff:
            prop = false;
            continue;
        case CStringBaseLocal::kMPenX:
            // Pen places count in steps of 24 from the line start or from y, whatever the font's
            // cell size: a value of 3 is 72 to the right.
            penX = LineStartX(x, alignment, line) + static_cast<float>(e.value) * 24.0f;
            continue;
        case CStringBaseLocal::kMPenY:
            penY = y + static_cast<float>(e.value) * 24.0f;
            continue;
        case CStringBaseLocal::kMMove:
            // The top bit is the direction and the rest the distance: 0x80000005 moves 5 to the
            // left.
            if (e.value & 0x80000000u)
                penX -= static_cast<float>(e.value & 0x7FFFFFFFu);
            else
                penX += static_cast<float>(e.value);
            continue;
        case CStringBaseLocal::kMIcon:
            // The width mode is stored with the icon, since it may have changed by the time the
            // icons are drawn.
            icons.push_back({e.value, penX, penY, full});
            // These advances belong to the scales used when the pad glyphs are drawn: 48 times
            // 0.667 is 32 and 48 times 0.583 is about 28. Change them together.
            if (full && mainEntry == 1)
                penX += 32;
            else if ((full && mainEntry == 2) || (!full && subEntry == 4))
                penX += 28;
            else
                penX += 48;
            continue;
        default:
            break;
        }
        // Multiplies the alphas of the colour, the text and the windows. A colour alpha of 128
        // with m_alpha 128 and TextAlpha 1 gives 64.
        const std::uint32_t a =
            static_cast<std::uint32_t>(static_cast<float>(e.value >> 24) / 255.0f *
                                       (static_cast<float>(m_alpha) / 255.0f) * Window::TextAlpha * 255.0f);
        const std::uint32_t colour = (e.value & 0x00FFFFFFu) | (a << 24);
        // Tests where the glyph would start, so one that begins just before the edge may still
        // reach past it. With wrap 48 and 24-wide cells from x, the third character moves down.
        // Wrapping neither advances the line number nor uses up the limit.
        if (wrap >= 0.0f && penX >= right) {
            penX = LineStartX(x, alignment, line);
            penY += lineH;
        }
        const int which = (!full && IsSubFontChar(e.code)) ? 1 : 0;
        const CFont* font = fonts[which];
        float adv, ink;
        float gx = penX, gy = penY, sx = m_hScale;
        if (which == 1 && prop) {
            const auto advance = [&](std::uint32_t code) {
                const CFont::Proportional p =
                    font ? font->GetProportional(code) : CFont::Proportional{0, 24, 0};
                return static_cast<float>(p.width) * scale +
                       (font ? static_cast<float>(font->spacing) * m_spaceScale : 0.0f);
            };
            const CFont::Proportional pr =
                font ? font->GetProportional(e.code) : CFont::Proportional{0, 24, 0};
            gx = penX - static_cast<float>(pr.left) * scale;
            gy = penY + static_cast<float>(pr.offset) + (font ? static_cast<float>(font->extraOffset) : 0.0f);
            sx = scale;
            ink = static_cast<float>(pr.width) * scale;
            adv = ink + (font ? static_cast<float>(font->spacing) * m_spaceScale : 0.0f);
            // A number padded to its field ("%9x%6d") with blanks, at the start of a line or of a
            // column: the field is as wide as its places written in zeros and the digits end where
            // it ends, so that a column of such amounts keeps its right edge although digits,
            // commas and blanks differ in width. A blank inside a sentence stays a blank.
            if (e.code == CFont::kIdeographicSpace && padsLeft == 0 &&
                CStringBaseLocal::StartsAColumn(m_display, i)) {
                std::size_t j = i;
                while (j < m_display.size() && m_display[j].code == CFont::kIdeographicSpace)
                    ++j;
                if (j < m_display.size() && CStringBaseLocal::WideDigit(m_display[j].code)) {
                    float digits = 0.0f;
                    std::size_t k = j;
                    for (; k < m_display.size() && (CStringBaseLocal::WideDigit(m_display[k].code) ||
                                                    CStringBaseLocal::GroupingComma(m_display, k));
                         ++k)
                        digits += advance(m_display[k].code);
                    padsLeft = static_cast<int>(j - i);
                    // The first blank takes all the slack and the others none. Two blanks before
                    // "12", with zeros advancing 20 and the digits 12 and 18, make a field of 80;
                    // the first blank advances 50 and the digits end at 80.
                    adv = static_cast<float>(k - i) * advance(CStringBaseLocal::kWideZero) - digits;
                }
            } else if (e.code == CFont::kIdeographicSpace && padsLeft > 0) {
                adv = 0.0f;
            }
            // Also counts the blank that has just set padsLeft. The counter covers unbroken blanks
            // only, so it is back at 0 when the first digit comes.
            if (padsLeft > 0) {
                --padsLeft;
                ink = 0.0f;
            }
        } else if (which == 1) {
            adv = ink = m_hScale * CStringBaseLocal::Cell(font);
            // In fixed cells a thousands comma takes half a cell, so that an amount reads "5,000G"
            // and not "5 , 000G"; the digits before it stand that half cell further right, so that
            // the number still ends where its cells end and a column of amounts keeps its right edge.
            if (CStringBaseLocal::GroupingComma(m_display, i)) {
                // In a 24-wide cell the comma advances 12 and its quad starts 6 left of the pen.
                adv = ink = ink / 2.0f;
                gx = penX - ink / 2.0f;
            } else if (const int commas = CStringBaseLocal::GroupingCommasAhead(m_display, i)) {
                // "12,345" in 24-wide cells starts 12 further right: 12 + 48 + 12 + 72 is 144, the
                // width of its six cells.
                penX += static_cast<float>(commas) * ink / 2.0f;
                gx = penX;
            }
            // The half-width font keeps g, p, q and y lifted in their cells; their vertical offset
            // sets them back on the line here as in proportional text.
            if (font) gy = penY + static_cast<float>(font->GetProportional(e.code).offset);
        } else {
            adv = ink = MainAdvance(e.code);
        }
        // Only glyphs that leave something to see are reported; blanks, fully faded text and codes
        // without a glyph are left out.
        if (font && a != 0 && e.code != CFont::kIdeographicSpace && e.code != 0x20 &&
            font->GetGlyphRow(e.code))
            layout.Add(penX, penY, ink, static_cast<float>(font->cellHeight), e.code);
        // The display list can be changed through GetDisplay, so its length is not bound to the
        // buffer size. Characters beyond the room still move the pen but get no quad.
        if (filling[which] && written[which] + 6 <= m_bufferVertices) {
            if (out[which])
                font->MakeGlyphQuad(out[which] + written[which], gx, gy, e.code, colour, sx, 1.0f);
            written[which] += 6;
        }
        penX += adv;
    }
done:
    // The height is the distance from y to the top of the last line, not to its bottom: two lines
    // of height 24 give 24.
    m_lastExtent = {penX - LineStartX(x, alignment, 0), penY - y};
    // Both buffers are unlocked before the first draw call reads from them.
    for (int k = 0; k < 2; ++k)
        if (out[k]) Kernel::Graphics::UnlockBufferAddress(m_buffers[k]);
    if (m_drawMode == 2) ::Draw::SetPackedColor(m_tint);
    for (int k = 0; k < 2; ++k) {
        if (!written[k]) continue;
        fonts[k]->SetDrawState(m_drawMode);
        Kernel::Graphics::SetRenderState(4, 7);
        ::Draw::DrawPrimitives(2, m_buffers[k], static_cast<std::uint32_t>(written[k]), nullptr, 0, 0);
        // Set after each draw, so that the 7 used for text does not carry over into later drawing.
        Kernel::Graphics::SetRenderState(4, 15);
    }
    // Icons over the text: 0x100 + n is key icon n of the key configuration, 0x200 + n pad glyph n
    // of the controller in use; other numbers draw nothing.
    using Source = QX2D::UIPad::GlyphSource;
    for (const Icon& icon : icons) {
        if (icon.n & 0x100) {
            QX2D::UIPad::Current().DrawKeyIcon(static_cast<std::int32_t>(icon.n & ~0x100u), icon.x, icon.y,
                                               1.0f, 1.0f, Source::Markup);
            continue;
        }
        if (!(icon.n & 0x200)) continue;
        float scale = 1.0f;
        if (icon.full && mainEntry == 1)
            scale = 0.667f;
        else if ((icon.full && mainEntry == 2) || (!icon.full && subEntry == 4))
            scale = 0.583f;
        QX2D::UIPad::Current().DrawGlyph(static_cast<std::int32_t>(icon.n & ~0x200u), 0, icon.x - 3,
                                         icon.y - 5, scale, scale, 0xFFFFFFFFu, Source::Markup);
    }
}

// Draws the list as one row in the main font at half size, with a step of half a cell, 12 for a
// 24-wide cell. Markers are not interpreted: every entry takes a step and a quad, so the list
// should hold characters only.
void CStringBase::DrawChars(float x, float y, int alignment) {
    if (QX3D::DrawSuspend || m_display.empty() || !m_main || !m_buffers[0]) return;
    auto* out = static_cast<CFont::Vertex*>(Kernel::Graphics::LockBufferAddress(m_buffers[0]));
    if (!out) return;
    std::size_t written = 0;
    const float start = LineStartX(x, alignment, 0);
    const float step = CStringBaseLocal::Cell(m_main.get()) * 0.5f;
    TextLayoutReport::Check layout(*this);
    for (std::size_t i = 0; i < m_display.size() && written + 6 <= m_bufferVertices; ++i) {
        // The text's alpha replaces that of the colour word here, where Draw multiplies the two.
        const std::uint32_t colour = (m_display[i].value & 0x00FFFFFFu) | (m_alpha << 24);
        const std::uint32_t code = m_display[i].code;
        if (m_alpha != 0 && code != CFont::kIdeographicSpace && code != 0x20 && m_main->GetGlyphRow(code))
            layout.Add(start + static_cast<float>(i) * step, y, step,
                       static_cast<float>(m_main->cellHeight) * 0.5f, code);
        m_main->MakeGlyphQuad(out + written, start + static_cast<float>(i) * step, y, m_display[i].code,
                              colour, 0.5f, 0.5f);
        written += 6;
    }
    Kernel::Graphics::UnlockBufferAddress(m_buffers[0]);
    if (!written) return;
    // An outlined text draws its outline in its own colour, as Draw does.
    if (m_drawMode == 2) ::Draw::SetPackedColor(m_tint);
    m_main->SetDrawState(m_drawMode);
    ::Draw::DrawPrimitives(2, m_buffers[0], static_cast<std::uint32_t>(written), nullptr, 0, 0);
}

namespace CStringBaseLocal {
// Fits text to exactly length bytes: "42" at length 5 gets three blanks in front, and "12345" at
// length 3 becomes "123". It counts bytes, not characters, so it suits single-byte text.
std::string FitBytes(std::string_view text, unsigned length) {
    if (text.size() >= length) return std::string(text.substr(0, length));
    return std::string(length - text.size(), ' ') + std::string(text);
}
} // namespace CStringBaseLocal

// With a delay of 0, one Update call puts all the characters into the display list. Draw is
// overridden to do nothing, so DrawChars is the call that shows this text.
CStringChar::CStringChar(std::string_view text, unsigned length, int colour)
    : CStringBase(std::string_view(CStringBaseLocal::FitBytes(text, length)), colour, 0, CurrentMainFont(),
                  CurrentSubFont()) {}

} // namespace String
