// Draws button glyphs in the style of the controller the player holds: one texture dictionary per
// controller family, and for the keyboard the icon of the key assigned to the glyph's button.
#pragma once

#include "foundation/core/Singleton.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QX3D {
class Polygon;
}

namespace QX2D {

class TXD;

class UIPad : public Utility::Singleton<UIPad> {
public:
    // What the glyphs need of the key configuration above the graphics layer. The game installs its
    // own; the default asks the pad layer for the controller and has no key icons.
    class Host {
    public:
        virtual ~Host();
        // Controller type 0-7 of the current player's pad, -1 when that player has none.
        virtual std::int32_t GetControllerType();
        // The icon number of a keyboard key code in the key configuration's table, -1 for none.
        virtual std::int32_t GetKeyIcon(std::int32_t key) { return -1; }
        // The key-icon dictionary of the key configuration (null: keyboard glyphs draw nothing).
        virtual std::shared_ptr<TXD> GetKeyIconDictionary() { return nullptr; }
        // The option of the faster fast-forward (five board passes a frame instead of three).
        virtual bool IsFastForwardFaster();
    };
    static void SetHost(Host* host);
    static Host& GetHost();

    // Who asks for a glyph: an icon inside message text, or anything else that shows a button
    // (button guides and hints: window marks 72-79, cut-out pieces 8-12, glyph objects, and the
    // controller pictures).
    enum class GlyphSource { Guide, Markup };

    // The glyph accounting of one frame, always kept, for whoever checks that every button picture
    // the screen asks for reaches it. A glyph is asked for once per draw call (DrawGlyph and
    // DrawKeyIcon; the 3D command display's DrawGlyph3D is not counted): message text asks for the
    // icons it has typed so far, each time it is drawn. A glyph counts as drawn when every picture
    // it is made of exists: its dictionary is loaded with a texture and has the part, with a
    // non-zero size. A glyph of a style without pictures (above 5) is asked for and not drawn.
    //
    // Reading it: once a frame has been presented (GameHarness::Frame() has returned), the counts
    // of that frame's draws are in QX2D::UIPad::GetFrameCounts(), e.g.
    //     const QX2D::UIPad::GlyphCounts& c = QX2D::UIPad::GetFrameCounts();
    //     EXPECT_EQ(c.markupDrawn, c.markupAsked);
    //     EXPECT_EQ(c.guideDrawn, c.guideAsked);
    //     EXPECT_EQ(c.noKey, 0);
    // The frame loop rolls the counts over after every present (EndFrameCounts); a frozen or held
    // frame, which shows the last picture again without drawing, counts nothing.
    struct GlyphCounts {
        int guideAsked = 0, guideDrawn = 0;
        int markupAsked = 0, markupDrawn = 0;
        // Keyboard glyphs drawn as the no-key cap: their button has no key assigned (also drawn).
        int noKey = 0;
        bool operator==(const GlyphCounts&) const = default;
    };
    // The counts of the frame last presented.
    static const GlyphCounts& GetFrameCounts();
    // The counts of the frame being drawn, so far.
    static const GlyphCounts& GetCountsSoFar();
    // Ends the frame's accounting: its counts become the frame counts, and the next frame starts
    // from zero. Called by the frame loop after each present.
    static void EndFrameCounts();

    // Styles: 1 Xbox, 2 PS4, 3 PS5, 4 Switch, 5 keyboard.
    static constexpr std::int32_t kKeyboardStyle = 5;
    static constexpr std::int32_t kNoKeyIcon = 133;
    static constexpr std::int32_t kKeyboardPicture = 144;

    // Loads the four controller dictionaries from the data folder. The forced style starts as the
    // saved ButtonType setting.
    UIPad();
    // A pad over dictionaries already made (index 1-4 = style 1-4; index 0 unused).
    explicit UIPad(const std::array<std::shared_ptr<TXD>, 5>& dictionaries);
    ~UIPad() override;

    // The instance glyph users draw through: the singleton, or the one a test installed.
    static UIPad& Current();
    static void SetCurrent(UIPad* pad);

    std::int32_t GetForcedStyle() const { return m_forcedStyle; }
    void SetForcedStyle(std::int32_t style) { m_forcedStyle = style; }
    static void SetGlyphSwap(bool on);
    static bool GetGlyphSwap();

    std::int32_t GetPadKind() const;
    std::int32_t DrawGlyph(std::int32_t code, std::uint32_t flags, float x, float y, float scaleX,
                           float scaleY, std::uint32_t colour, GlyphSource source = GlyphSource::Guide);
    // Draws part n of the key-icon dictionary (the key icons of message text), white.
    void DrawKeyIcon(std::int32_t part, float x, float y, float scaleX, float scaleY,
                     GlyphSource source = GlyphSource::Markup);
    // The fast-forward mark, drawn by the frame end while fast-forward is held.
    void DrawOverlay();
    // Puts a glyph on a polygon of the 3D command display: the style of the pad's button layout,
    // the texture and the texture rectangle of the glyph's part (a key icon at 0.6 for the
    // keyboard), white corners; the polygon keeps its place.
    void DrawGlyph3D(std::int32_t pad, QX3D::Polygon& polygon, std::int32_t code);

    // The style of a controller type (-1 or unknown: keyboard).
    static std::int32_t StyleOfController(std::int32_t type);
    // The dictionary part a pad style draws for a code, given the current controller type.
    static std::int32_t PartOfCode(std::int32_t code, std::int32_t controllerType);
    // The logical button of a glyph code for the keyboard style, -1 for none.
    static std::int32_t LogicalButtonOfCode(std::int32_t code);

    const std::shared_ptr<TXD>& GetDictionary(std::int32_t style) const;

private:
    // Each returns whether its picture exists (and was drawn).
    static bool DrawPart(const TXD& dictionary, std::int32_t part, std::uint32_t flags, float x, float y,
                         float scaleX, float scaleY, std::uint32_t colour);
    bool DrawKeyGlyph(std::int32_t code, std::uint32_t flags, float x, float y, float scaleX, float scaleY);
    bool DrawStyledGlyph(std::int32_t code, std::uint32_t flags, float x, float y, float scaleX, float scaleY,
                         std::uint32_t colour);
    static void Count(GlyphSource source, bool drawn, bool noKey);

    std::array<std::shared_ptr<TXD>, 5> m_dictionaries;
    std::int32_t m_forcedStyle = 0;
    // Whether the glyph being drawn showed the no-key cap.
    bool m_noKeyDrawn = false;
};

} // namespace QX2D
