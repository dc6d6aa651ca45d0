#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFont;
namespace Kernel {
struct BufferHandle;
}

namespace String {

// Whether the second font draws a character in half-width and proportional modes.
bool IsSubFontChar(std::uint32_t code);
// Reads one UTF-8 character at *pos of text as a packed code and moves *pos past it. A truncated or
// malformed sequence gives the replacement character U+FFFD and moves past its lead byte only; the
// read never passes the end. 0 at the end of the text.
std::uint32_t ReadChar(std::string_view text, std::size_t* pos);
inline constexpr std::uint32_t kReplacementChar = 0xEFBFBDu;

// A markup text: parsed once into tokens, measured, typed into a display list over the frames and
// drawn from that list.
class CStringBase {
public:
    struct Data_s {
        int kind = 0;
        int value = 0;
        bool operator==(const Data_s&) const = default;
    };
    // A named argument of the % forms. Its value is markup like the text it stands in (a village
    // name given as a game text keeps its width mode and colours); a positional or named form
    // that it names beyond the argument list shows nothing, and arguments nest only so deep. A
    // literal argument (what a player is typing) is shown character by character.
    struct Arg {
        std::string value;
        std::string name;
        bool markup = true;
        Arg() = default;
        Arg(std::string v, std::string n = {}) : value(std::move(v)), name(std::move(n)) {}
        Arg(TextID id, std::string n);
        static Arg FromNumber(long long number, std::string name = {});
        static Arg Literal(std::string value, std::string name = {});
    };
    using Args = std::vector<Arg>;
    using Tokens = std::vector<Data_s>;
    struct Line {
        unsigned count = 0;
        unsigned width = 0;
        bool operator==(const Line&) const = default;
    };
    using Lines = std::vector<Line>;
    struct Entry {
        std::uint32_t code = 0;
        std::uint32_t value = 0;
    };
    enum FontColorNo_e : int { Color0 = 0, ColorMax = 16 };
    enum TokenKind : int {
        KChar = 0,
        KBreak,
        KPage,
        KKeyWait,
        KHalf,
        KFull,
        KProp,
        KPropOff,
        KColor,
        KPenX,
        KPenY,
        KSpeed,
        KScroll,
        KMove,
        KIcon
    };

    CStringBase(std::string_view text, int colour, unsigned delay, std::shared_ptr<CFont> main,
                std::shared_ptr<CFont> sub);
    CStringBase(std::string_view text, Args args, int colour, unsigned delay, std::shared_ptr<CFont> main,
                std::shared_ptr<CFont> sub);
    CStringBase(TextID id, int colour, unsigned delay, std::shared_ptr<CFont> main,
                std::shared_ptr<CFont> sub);
    CStringBase(const std::vector<std::string>& lines, int colour, unsigned delay,
                std::shared_ptr<CFont> main, std::shared_ptr<CFont> sub);
    virtual ~CStringBase();
    CStringBase(const CStringBase&) = delete;
    CStringBase& operator=(const CStringBase&) = delete;

    static std::unique_ptr<CStringBase> CreateDefault(std::string_view text, Args args, int colour,
                                                      unsigned delay);

    void SetText(std::string_view text);
    void AppendKeyWait() { m_tokens.push_back({KKeyWait, 0}); }
    // One typing step; true while untyped tokens remain.
    virtual bool Update();
    virtual void Draw(float x, float y, int alignment, int skip, int limit, float wrap,
                      std::array<float, 2> offset);
    void DrawChars(float x, float y, int alignment);
    float LineStartX(float x, int alignment, std::size_t line) const;
    std::uint32_t GetColor() const;
    static std::uint32_t ColorWord(int number, int paletteSet);
    std::array<float, 2> GetFontMetrics(int which) const;
    void SetFontMetrics(float cellWidth, float lineHeight);

    // Parsing and measuring (shared with the owners that build token lists themselves).
    void Parse(Tokens& out, std::string_view text, std::size_t& argCounter, bool& grouping,
               bool literal = false);
    std::string FitToCells(std::string_view value, int cells, const Tokens& main, bool noFill,
                           bool literal) const;
    Lines Measure(const Tokens& tokens, bool fullWidth, bool proportional) const;
    void AllocateGlyphBuffers();

    // Appends another text's tokens and lines to this one (the message window's append).
    void AppendTokens(const Tokens& tokens, const Lines& lines);

    const Tokens& GetTokens() const { return m_tokens; }
    Tokens& GetTokens() { return m_tokens; }
    const Lines& GetLines() const { return m_lines; }
    Lines& GetLines() { return m_lines; }
    const std::vector<Entry>& GetDisplay() const { return m_display; }
    std::vector<Entry>& GetDisplay() { return m_display; }
    std::size_t GetTypingPosition() const { return m_typePos; }
    void SetTypingPosition(std::size_t p) { m_typePos = p; }
    bool NextIsKeyWait() const { return m_typePos < m_tokens.size() && m_tokens[m_typePos].kind == KKeyWait; }
    float GetWidest() const { return m_widest; }
    float GetDelay() const { return m_delay; }
    void SetDelay(float d) { m_delay = d; }
    void SetAccumulator(float a) { m_accum = a; }
    int GetColorNumber() const { return m_colour; }
    void SetColorNumber(int c) { m_colour = c; }
    void SetPaletteSet(int set) { m_paletteSet = set; }
    int GetPaletteSet() const { return m_paletteSet; }
    void SetAlpha(unsigned a) { m_alpha = a; }
    void SetDrawMode(int mode, std::uint32_t tint) {
        m_drawMode = mode;
        m_tint = tint;
    }
    int GetDrawMode() const { return m_drawMode; }
    std::uint32_t GetTint() const { return m_tint; }
    std::array<float, 2> GetLastExtent() const { return m_lastExtent; }
    const std::shared_ptr<CFont>& GetMainFont() const { return m_main; }
    const std::shared_ptr<CFont>& GetSubFont() const { return m_sub; }
    Args& GetArgs() { return m_args; }
    void SetProportionalScale(float s);
    // Narrows every glyph by factor (proportional ones and fixed cells alike) and lays the lines
    // out again: a label that its window cannot hold is made to fit.
    void Narrow(float factor);
    float GetProportionalScale() const { return PropScale(); }

protected:
    float SubAdvance(std::uint32_t code, bool proportional, float current) const;
    float MainAdvance(std::uint32_t code) const;
    float PropScale() const;
    void Init(std::string_view text);
    const Arg* FindArg(std::string_view name, std::size_t& counter) const;
    void ParseNumber(Tokens& out, std::string_view value, int n, bool placeholder, bool& grouping,
                     bool& centre);
    void PushLiteral(Tokens& out, std::string_view value);

    int m_colour = 0;
    float m_delay = 0.0f;
    std::shared_ptr<CFont> m_main, m_sub;
    Tokens m_tokens;
    Lines m_lines;
    float m_widest = 0.0f;
    Kernel::BufferHandle* m_buffers[2] = {nullptr, nullptr};
    std::size_t m_bufferVertices = 0;
    std::size_t m_typePos = 0;
    float m_accum = 0.0f;
    std::vector<Entry> m_display;
    Args m_args;
    int m_paletteSet = 0;
    unsigned m_alpha = 255;
    std::array<float, 2> m_lastExtent{};
    int m_drawMode = 1;
    std::uint32_t m_tint = 0;
    float m_propScale3 = 0.7f, m_propScaleOther = 1.0f, m_hScale = 1.0f;
    // The gap between proportional glyphs, narrowed with them (Narrow).
    float m_spaceScale = 1.0f;
    int m_parseDepth = 0;
};

// A text drawn as evenly spaced half-size characters (numbers and short labels).
class CStringChar : public CStringBase {
public:
    CStringChar(std::string_view text, unsigned length, int colour);
    void Draw(float, float, int, int, int, float, std::array<float, 2>) override {}
};

} // namespace String
