// TextLayoutReport: what the text drawing of one frame put where it does not belong.
//
// Every glyph that String::CStringBase draws (Draw and DrawChars) is checked against the rectangle
// that holds its text:
//   - the window that draws it: a window puts its rectangle up with a TextLayoutReport::Holder for
//     as long as it draws its content (the message window, panel, selection, money, licence and
//     yes/no windows do), the rectangle being the window's frame where it is drawn this frame;
//   - for a text in no window (a free label), the 1280 x 720 logical screen.
// A glyph's box is its advance (the ink width for proportional glyphs) from the pen, one font cell
// high, without the font's vertical lift of g, p, q and y. A box that leaves the rectangle by more
// than kSlack pixels is out of place. Blank characters (spaces), characters the font has no glyph
// for and fully transparent glyphs are not checked. A glyph inside a window that stands partly off
// the screen (a window sliding in) is not a fault of the text and is not reported.
//
// One Fault is kept per text and draw call: the first glyph out of place and how many of that
// draw's glyphs were; at most kMaxFaults a frame (later ones are only counted in Dropped()).
//
// The frame loop calls BeginFrame at the start of every frame, so after a frame has run the report
// holds that frame's faults. A test reads them after TestSupport's GameHarness::Frame() returns:
//
//     GameHarness::Frame();
//     EXPECT_TRUE(String::TextLayoutReport::Faults().empty()) << String::TextLayoutReport::Describe();
//
// A test that wants to look at where every glyph went (texts drawn over each other, markup shown
// raw) binds a glyph log for a while with a TextLayoutReport::GlyphLog; while one is bound, every
// checked glyph is appended to it with its text and holder. Without one the drawing pays a pointer
// test per glyph.
//
// Beside the glyphs out of place, the report keeps where every text of the frame drew its glyphs
// and its place in the frame's draw order (Draw::CoverRecord, which the window frames and the 2D
// sprites feed), so that Overlaps() can say, for the frame drawn so far:
//   - texts drawn over each other: a glyph of one text overlaps a glyph of another text (another
//     CStringBase; a text drawn twice is one text);
//   - texts covered: a window frame, a sprite or a 3D draw made after a text lies over its glyphs (what a
//     text draws itself, its key pictures, is part of it); a text that a window hides whole is
//     part of a screen under another and not reported.
// Two boxes overlap when they share more than kSlack pixels across and more than a quarter of the
// glyph's height down (a glyph's cell has room above and below its letters). A sprite covers a
// glyph when the box round what of its picture shows (its texels at least half opaque, read from
// the device when asked for), taken kSlack pixels in on every side, meets the glyph so and its
// texels hide a fifth or more of the glyph's letters (the middle half of its cell): a cursor's
// frame or a translucent highlight round a choice does not cover it. A window frame covers with
// each of its parts so. A 3D draw (a model, a polygon such as a command plate, a sprite placed in 3D)
// covers with its triangles as they land on the screen: the box round them meets the glyph so and
// they hide a fifth or more of its letters where their picture is at least half opaque, or, for a draw
// that adds its colour to the picture or subtracts it, at least half bright (points spread over the
// letters' area, the texture taken in perspective). Texts drawn into an off-screen picture are
// left out, or taken where the picture goes (Draw::CoverRecord::Offscreen).
//
//     GameHarness::Frame();
//     EXPECT_TRUE(String::TextLayoutReport::Overlaps().empty())
//         << String::TextLayoutReport::DescribeOverlaps();
//
// The checks are a few comparisons per glyph and a record only when something is out of place;
// the overlaps are found only when asked for. So the report stays on in the shipped program. Game
// thread only, like the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace String {

class CStringBase;

class TextLayoutReport {
public:
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };

    struct Fault {
        // Who holds the text: the window kind ("message window", "panel window", ...) or "screen"
        // for a free label.
        std::string owner;
        // The first characters of the text (full-width Latin shown as ASCII, line breaks as " / ").
        std::string text;
        // The rectangle the text belongs in: the window's frame, or the screen.
        Rect bounds;
        // The box of the first glyph out of place, and its packed character code.
        Rect glyph;
        std::uint32_t code = 0;
        // How many glyphs of this draw were out of place.
        int count = 0;
    };

    // One drawn glyph, as a bound glyph log receives it.
    struct Glyph {
        // The text that drew it (for telling texts apart within one frame) and all its characters,
        // as Excerpt writes them.
        const CStringBase* source = nullptr;
        std::string text;
        // Its holder, as in Fault.
        std::string owner;
        Rect bounds;
        Rect box;
        std::uint32_t code = 0;
    };

    // Two texts drawn over each other, or a text covered by a window or a sprite drawn after it.
    struct Overlap {
        enum class Kind { Texts, Covered };
        Kind kind = Kind::Texts;
        // The text beneath (drawn first), as in Fault, and its holder.
        std::string text;
        std::string owner;
        // What lies over it: the other text, or for a cover "window", "sprite" or "model" (a 3D draw); for a
        // window, its first text (empty when it drew none).
        std::string other;
        std::string otherOwner;
        // The first glyph of the text beneath that is overlapped, and the box over it (the other
        // text's glyph, or the window or sprite).
        Rect glyph;
        std::uint32_t code = 0;
        Rect over;
        // How many glyphs of the text beneath are overlapped.
        int count = 0;
        // One line "text (owner) under other (otherOwner)", the form allowance lists name.
        std::string Pair() const;
    };

    // Binds a glyph log for its lifetime; the log bound before comes back when it goes.
    class GlyphLog {
    public:
        explicit GlyphLog(std::vector<Glyph>& log);
        ~GlyphLog();
        GlyphLog(const GlyphLog&) = delete;
        GlyphLog& operator=(const GlyphLog&) = delete;

    private:
        std::vector<Glyph>* m_saved;
    };

    static constexpr float kScreenWidth = 1280.0f;
    static constexpr float kScreenHeight = 720.0f;
    static constexpr float kSlack = 2.0f;
    static constexpr std::size_t kMaxFaults = 64;

    // Puts a window's rectangle up as the holder of the texts drawn while it lives; the holder it
    // covers comes back when it goes. owner must outlive the holder (a string literal).
    class Holder {
    public:
        Holder(const char* owner, Rect bounds);
        ~Holder();
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;

    private:
        const char* m_savedOwner;
        Rect m_savedBounds;
    };

    // The checks of one draw call of one text.
    class Check {
    public:
        explicit Check(const CStringBase& text);
        ~Check();
        Check(const Check&) = delete;
        Check& operator=(const Check&) = delete;
        // One drawn glyph: its box and its packed code.
        void Add(float x, float y, float width, float height, std::uint32_t code);

    private:
        const CStringBase& m_text;
        std::string m_whole; // made once, for a bound glyph log
        Rect m_first{};
        std::uint32_t m_code = 0;
        int m_count = 0;
        // Where the text's glyphs begin in the frame's glyph list and its place in the draw order;
        // kNotKept when it is drawn off the screen's picture.
        std::size_t m_kept;
        std::uint32_t m_order = 0;
    };

    // Empties the report (the frame loop, at the start of every frame).
    static void BeginFrame();
    // The faults recorded since the last BeginFrame, in drawing order.
    static const std::vector<Fault>& Faults();
    // Faults beyond kMaxFaults that were counted but not kept.
    static std::size_t Dropped();
    // One line per fault, for test messages and logs.
    static std::string Describe();
    // The texts of the frame so far drawn over each other or covered, the text beneath in drawing
    // order; at most kMaxFaults.
    static const std::vector<Overlap>& Overlaps();
    // One line per overlap of the list (Overlaps() by default).
    static std::string DescribeOverlaps();
    static std::string DescribeOverlaps(const std::vector<Overlap>& overlaps);
    // The first characters of a text (up to chars of them) as the report names it.
    static std::string Excerpt(const CStringBase& text, std::size_t chars = kExcerptChars);
    static constexpr std::size_t kExcerptChars = 32;
};

} // namespace String
