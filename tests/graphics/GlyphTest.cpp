/*
 * Draws controller and key glyphs on a test device, then reads back pixels, polygon vertices and
 * counters to see which picture was chosen. Each dictionary is a strip whose part colours are
 * looked up by a tag and a part number, so one pixel names both the dictionary and the part. The
 * fixture installs a UIPad as the current pad and a TestHost that answers its questions about
 * controller type, key icons and speed. A test sets the host, the forced style and the global
 * settings, and then draws. Those globals outlive a test, so the fixture saves and restores them.
 */
#include "graphics_core/TwoDFixture.h"

#include "framework/text/CStringBase.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/file/Settings.h"
#include "support/GlyphCountsPrinter.h"

#include <map>
#include <string>

namespace GlyphTestLocal {

using namespace TwoD;
using QX2D::UIPad;

constexpr int kKeyTag = 5, kMarkTag = 6, kCutTag = 7;

// Answers from plain fields that a test may change between two draws of the same pad.
class TestHost : public UIPad::Host {
public:
    std::int32_t GetControllerType() override { return controllerType; }
    std::int32_t GetKeyIcon(std::int32_t key) override {
        // A key without an entry gives -1 rather than 0, because 0 would be a real icon number.
        auto it = icons.find(key);
        return it == icons.end() ? -1 : it->second;
    }
    std::shared_ptr<QX2D::TXD> GetKeyIconDictionary() override { return keys; }
    bool IsFastForwardFaster() override { return faster; }

    std::int32_t controllerType = -1;
    bool faster = false;
    std::map<std::int32_t, std::int32_t> icons;
    std::shared_ptr<QX2D::TXD> keys;
};

class GlyphTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Index 0 stays null, as styles run from 1 to 4. The style is also the tag of its strip,
        // so PartColour(3, 5) means part 5 of style 3.
        std::array<std::shared_ptr<QX2D::TXD>, 5> dictionaries;
        for (int style = 1; style <= 4; ++style)
            dictionaries[static_cast<std::size_t>(style)] = MakeDictionary(StripDictionary(style, 70));
        m_pad = std::make_unique<UIPad>(dictionaries);
        UIPad::SetCurrent(m_pad.get());
        m_host.keys = MakeDictionary(StripDictionary(kKeyTag, 150));
        // The old host and settings are copied before they are replaced; TearDown has only these
        // copies to restore from.
        m_savedHost = &UIPad::GetHost();
        UIPad::SetHost(&m_host);
        m_savedExchange = Kernel::Settings::ExchangeAB;
        m_savedMap = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][4];
        m_savedMap8 = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][8];
        m_savedMap9 = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][9];
        Kernel::Settings::ExchangeAB = 0;
        UIPad::SetGlyphSwap(false);
    }
    // The current pad and the host are raw pointers to members of this fixture, so both are
    // replaced here, before those members are destroyed.
    void TearDown() override {
        UIPad::SetHost(m_savedHost);
        UIPad::SetCurrent(nullptr);
        UIPad::SetGlyphSwap(false);
        Kernel::Settings::ExchangeAB = m_savedExchange;
        Kernel::ButtonMaps[Kernel::KeyboardMapIndex][4] = m_savedMap;
        Kernel::ButtonMaps[Kernel::KeyboardMapIndex][8] = m_savedMap8;
        Kernel::ButtonMaps[Kernel::KeyboardMapIndex][9] = m_savedMap9;
    }

    std::unique_ptr<UIPad> m_pad;
    TestHost m_host;
    UIPad::Host* m_savedHost = nullptr;
    std::int32_t m_savedExchange = 0;
    Kernel::ButtonMapEntry m_savedMap{}, m_savedMap8{}, m_savedMap9{};
};

// One glyph drawn at (100, 100) with scale 2: which dictionary (tag) and part shows at the sample point.
struct GlyphCase {
    const char* name;
    std::int32_t controllerType;
    // 0 leaves the choice to the controller type; another value wins over it, as in the forced
    // cases below.
    std::int32_t forcedStyle;
    bool swap;
    std::int32_t exchangeAB;
    std::int32_t code;
    int tag;
    int part;
    // A part is 4 units wide, so at scale 2 it covers 8 x 8 pixels and the offset (4, 4) lies well
    // inside it.
    int sampleX = 4, sampleY = 4;
};

TEST_F(GlyphTest, GlyphsComeFromTheDictionaryOfTheControllerInUse) {
    // Keyboard: logical button 4 (glyph slot 0) is key 0x2C, whose icon is 7; button 9 has no key.
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][4] = {1, 0x2C};
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][9] = {0, 0};
    m_host.icons = {{0x2C, 7}};
    // Keyboard rows go from code to slot to button to key to icon: code 5 is slot 0, button 4, key
    // 0x2C, icon 7. The moved key glyphs start at (100 + 12, 100 + 16), so they are sampled at
    // (115, 119); the default sample at (104, 104) would miss them.
    const std::vector<GlyphCase> cases = {
        {"xbox", 0, 0, false, 0, 5, 1, 5},
        {"unrecognised controller", 6, 0, false, 0, 5, 1, 5},
        {"ps4", 1, 0, false, 0, 5, 2, 5},
        {"ps5", 2, 0, false, 0, 25, 3, 25},
        {"switch", 3, 0, false, 0, 45, 4, 45},
        {"picture of another controller", 3, 0, false, 0, 72, 3, 2},
        {"split controller first set", 4, 0, false, 0, 9, 4, 13},
        {"split controller second set", 4, 0, false, 0, 29, 4, 33},
        {"split controller kind 5", 5, 0, false, 0, 15, 4, 15},
        {"split controller kind 4", 4, 0, false, 0, 15, 4, 16},
        {"swap", 0, 0, true, 0, 46, 1, 45},
        {"swap back", 0, 0, true, 0, 45, 1, 46},
        {"swap leaves others", 0, 0, true, 0, 15, 1, 15},
        {"A/B exchange", 0, 0, false, 1, 7, 1, 8},
        {"swap and exchange cancel", 0, 0, true, 1, 5, 1, 5},
        {"alias", 0, 0, false, 0, 68, 1, 15},
        {"forced ps4 over xbox", 0, 2, false, 0, 5, 2, 5},
        {"forced switch over keyboard", -1, 4, false, 0, 6, 4, 6},
        {"forced keyboard picture", 0, 5, false, 0, 2, kKeyTag, 144},
        // Key glyphs of the first set are drawn at 0.85 and moved by (6, 8) x scale.
        {"keyboard key", -1, 0, false, 0, 5, kKeyTag, 7, 15, 19},
        {"keyboard unassigned key", -1, 0, false, 0, 10, kKeyTag, 133, 15, 19},
        {"keyboard slot without button", -1, 0, false, 0, 11, kKeyTag, 133, 15, 19},
        {"keyboard third set", -1, 0, false, 0, 45, kKeyTag, 7, 4, 4},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the base part of the set-up runs again. The whole GlyphTest::SetUp would save the
        // button map entries changed above as if they were the originals, and TearDown would then
        // restore the wrong ones.
        Fixture::SetUp();
        m_host.controllerType = c.controllerType;
        m_pad->SetForcedStyle(c.forcedStyle);
        UIPad::SetGlyphSwap(c.swap);
        Kernel::Settings::ExchangeAB = c.exchangeAB;
        // The return value is the forced style, 0 when none is set, and not the style picked from
        // the controller. The next check shows that drawing leaves it unchanged.
        EXPECT_EQ(m_pad->DrawGlyph(c.code, 0, 100, 100, 2, 2, 0xFFFFFFFFu), c.forcedStyle);
        EXPECT_EQ(m_pad->GetForcedStyle(), c.forcedStyle);
        EXPECT_EQ(At(100 + c.sampleX, 100 + c.sampleY), PartColour(c.tag, c.part));
    }
}

TEST_F(GlyphTest, CombinedGlyphPadKindAndOverlay) {
    m_host.controllerType = 1;
    // Code 65 is drawn as three pieces side by side: glyph 9, the joining part 65 and glyph 10.
    // The three samples at y = 104 below hit one piece each.
    m_pad->DrawGlyph(65, 0, 100, 100, 2, 2, 0xFFFFFFFFu);
    // Centred: position is the middle of the 8 x 8 quad.
    m_pad->DrawGlyph(20, 1, 300, 100, 2, 2, 0xFFFFFFFFu);
    const auto s = Screen();
    EXPECT_EQ(At(s, 104, 104), PartColour(2, 9));
    EXPECT_EQ(At(s, 144, 104), PartColour(2, 65));
    EXPECT_EQ(At(s, 185, 104), PartColour(2, 10));
    EXPECT_EQ(At(s, 297, 97), PartColour(2, 20));
    // Centred on (300, 100), the quad ends at 304. Drawn from its corner it would reach 308 and
    // colour this pixel.
    EXPECT_EQ(At(s, 305, 105), 0xFF000000u);

    EXPECT_EQ(m_pad->GetPadKind(), 71);
    m_host.controllerType = -1;
    EXPECT_EQ(m_pad->GetPadKind(), 77);
    // The controller type is still -1 here, so the change from 77 to 73 comes from the forced
    // style alone.
    m_pad->SetForcedStyle(4);
    EXPECT_EQ(m_pad->GetPadKind(), 73);

    // Black before the first overlay draw, so the colour read next can only come from DrawOverlay.
    EXPECT_EQ(At(1152, 54), 0xFF000000u);
    m_pad->DrawOverlay();
    EXPECT_EQ(At(1152, 54), PartColour(4, 66));
    m_host.faster = true;
    m_pad->DrawOverlay();
    EXPECT_EQ(At(1152, 54), PartColour(4, 67));
}

TEST_F(GlyphTest, SavedButtonTypeForcesTheStyle) {
    const std::int32_t saved = Kernel::Settings::ButtonType;
    Kernel::Settings::ButtonType = 3;
    std::array<std::shared_ptr<QX2D::TXD>, 5> dictionaries;
    for (int style = 1; style <= 4; ++style)
        dictionaries[static_cast<std::size_t>(style)] = m_pad->GetDictionary(style);
    UIPad forced(dictionaries);
    // Put back before the checks: style 3 can then only have been taken by the constructor and
    // kept in the object.
    Kernel::Settings::ButtonType = saved;
    EXPECT_EQ(forced.GetForcedStyle(), 3);
    // Controller type 0 would by itself pick strip 1, so a pixel from strip 3 proves that the
    // forced style wins.
    m_host.controllerType = 0;
    forced.DrawGlyph(5, 0, 100, 100, 2, 2, 0xFFFFFFFFu);
    EXPECT_EQ(At(104, 104), PartColour(3, 5));
}

TEST_F(GlyphTest, GlyphsOnThreeDimensionalPolygons) {
    const std::int32_t saved = Kernel::Settings::ButtonType;
    QX3D::Polygon polygon(0, 4);
    const std::uint32_t grey[4] = {0xFF808080u, 0xFF808080u, 0xFF808080u, 0xFF808080u};
    polygon.SetRect({10, 20, 40, 40}, 0, 0, 1, 1, grey, 1.0f);
    const auto vertices = [&] {
        // The vertices are copied out while the buffer is locked, so the result stays valid after
        // the unlock and is not changed by the next draw into the same polygon.
        auto* v = static_cast<const QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(polygon.buffer));
        std::vector<QX3D::Vertex> out(v, v + 4);
        Kernel::Graphics::UnlockBufferAddress(polygon.buffer);
        return out;
    };
    // A forced PS4 layout: the glyph's part of the PS4 dictionary, full size, white.
    Kernel::Settings::ButtonType = 2;
    // Unlike the forced style, which a pad takes when it is built, the button type is read at this
    // call: m_pad was made before the setting became 2.
    m_pad->DrawGlyph3D(0, polygon, 7);
    auto v = vertices();
    EXPECT_EQ(polygon.texture, m_pad->GetDictionary(2)->texture->texture);
    // The strip has 70 parts of 4 texels, 280 in all, so part 7 runs from 28 / 280 to 32 / 280.
    EXPECT_FLOAT_EQ(v[0].u, 7.0f * 4 / 280);
    EXPECT_FLOAT_EQ(v[3].u, 8.0f * 4 / 280);
    EXPECT_EQ(v[1].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[3].y, 60);
    // No controller: the key icon (none assigned: 133) at 0.6 about the centre.
    Kernel::Settings::ButtonType = 0;
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][9] = {0, 0};
    // Controller type -1 is the host's default. Code 10 leads to button 9, which was just left
    // without a key.
    m_pad->DrawGlyph3D(0, polygon, 10);
    v = vertices();
    Kernel::Settings::ButtonType = saved;
    EXPECT_EQ(polygon.texture, m_host.keys->texture->texture);
    EXPECT_FLOAT_EQ(v[0].u, 133.0f * 4 / 600);
    EXPECT_FLOAT_EQ(v[0].x, 18); // 40 x 0.6 = 24 wide about x 30
    EXPECT_FLOAT_EQ(v[3].x, 42);
}

TEST_F(GlyphTest, MarksAndCutPiecesHandOverTheirPadGlyphs) {
    QX2D::Mark mark(MakeDictionary(StripDictionary(kMarkTag, 80)));
    const std::int32_t third = 1;
    // The pointer marks piece 13 as stored at one third of its size, which the checks on its pixel
    // and its part size rely on.
    QX2D::CutTex cut(MakeDictionary(StripDictionary(kCutTag, 16, &third)));
    m_host.controllerType = 0;

    mark.Draw(71, 100, 100, 2, 2, -1, 0xFFFFFFFFu);
    // The glyph covers x from 197 up to 205 and y from 95 up to 103: the offset (-3, -5) is not
    // multiplied by the scale of 2. The pixel at x = 205 is therefore the first one past it.
    mark.Draw(72, 200, 100, 2, 2, 3, 0xFF000000u); // pad code 5 at (x - 3, y - 5), always white
    cut.Draw(13, 0, 300, 100, 1, 1);
    cut.Draw(12, 0, 400, 100, 2, 2); // pad code 35 at (x + 1, y + 1)
    const auto s = Screen();
    EXPECT_EQ(At(s, 104, 104), PartColour(kMarkTag, 71));
    EXPECT_EQ(At(s, 201, 99), PartColour(1, 5));
    EXPECT_EQ(At(s, 205, 99), 0xFF000000u);
    // (310, 110) lies inside a 12 x 12 piece but outside one of 4 x 4, so it is coloured only if
    // the piece was tripled.
    EXPECT_EQ(At(s, 310, 110), PartColour(kCutTag, 13)); // one-third-scale pieces are tripled
    EXPECT_EQ(At(s, 405, 105), PartColour(1, 35));
    EXPECT_EQ(At(s, 400, 100), 0xFF000000u);

    EXPECT_EQ(cut.GetPartSize(13), (std::pair<float, float>{12, 12}));
    // A piece number past the dictionary has size zero instead of being an error.
    EXPECT_EQ(cut.GetPartSize(99), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(QX2D::Mark::PadCodeOf(79), 16);
    EXPECT_EQ(QX2D::CutTex::PadCodeOf(8), 28);
    // A glyph past the dictionary draws nothing.
    mark.Draw(200, 600, 100, 2, 2, 0, 0xFFFFFFFFu);
    EXPECT_EQ(At(604, 104), 0xFF000000u);
}

// The accounting of one glyph drawn by each way a glyph can go; the keyboard's buttons 4 and 8 are
// key 0x2C, button 9 has no key.
TEST_F(GlyphTest, AGlyphCountsAsDrawnOnlyWhenItsPicturesExist) {
    using Source = UIPad::GlyphSource;
    using Counts = UIPad::GlyphCounts;
    // The counts are, in order: guide glyphs asked for, guide glyphs drawn, markup glyphs asked
    // for, markup glyphs drawn, and glyphs with an unassigned key. A glyph that cannot be drawn
    // raises only the first of its pair. The combined glyph counts once, although it has several
    // pieces.
    struct Case {
        const char* name;
        std::int32_t controllerType;
        std::int32_t forcedStyle;
        std::int32_t keyIcon; // the icon of key 0x2C; -2 for no key-icon dictionary
        std::int32_t code;
        Source source;
        Counts counts;
    };
    const std::vector<Case> cases = {
        {"pad glyph", 0, 0, 7, 5, Source::Guide, {1, 1, 0, 0, 0}},
        {"pad glyph in message text", 1, 0, 7, 25, Source::Markup, {0, 0, 1, 1, 0}},
        {"key glyph", -1, 0, 7, 5, Source::Guide, {1, 1, 0, 0, 0}},
        {"combined key glyph, one key unassigned", -1, 0, 7, 65, Source::Markup, {0, 0, 1, 1, 1}},
        {"button without a key: the no-key cap", -1, 0, 7, 10, Source::Guide, {1, 1, 0, 0, 1}},
        {"key icon past the dictionary", -1, 0, 200, 5, Source::Guide, {1, 0, 0, 0, 0}},
        {"no key-icon dictionary", -1, 0, -2, 5, Source::Markup, {0, 0, 1, 0, 0}},
        {"keyboard picture without key icons", 0, 5, -2, 2, Source::Guide, {1, 0, 0, 0, 0}},
        {"style without pictures", 0, 6, 7, 5, Source::Guide, {1, 0, 0, 0, 0}},
    };
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][4] = {1, 0x2C};
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][8] = {1, 0x2C};
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][9] = {0, 0};
    const std::shared_ptr<QX2D::TXD> keys = m_host.keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the running frame first, so that counts left by an earlier draw do not leak into
        // this case.
        UIPad::EndFrameCounts();
        m_host.controllerType = c.controllerType;
        m_host.keys = c.keyIcon == -2 ? nullptr : keys;
        m_host.icons = {{0x2C, c.keyIcon}};
        m_pad->SetForcedStyle(c.forcedStyle);
        m_pad->DrawGlyph(c.code, 0, 100, 100, 1, 1, 0xFFFFFFFFu, c.source);
        EXPECT_EQ(UIPad::GetCountsSoFar(), c.counts);
        // Ending the frame moves the running counts into the frame's counts and zeroes the running
        // ones, so the order of these checks matters.
        UIPad::EndFrameCounts();
        EXPECT_EQ(UIPad::GetFrameCounts(), c.counts) << "the frame's counts";
        EXPECT_EQ(UIPad::GetCountsSoFar(), Counts{}) << "the next frame starts from zero";
    }
}

// Message text draws pad glyph n for icon 0x200 + n and key icon n for icon 0x100 + n, counted as
// the markup's; other icon numbers draw nothing and are not counted.
TEST_F(GlyphTest, MessageIconsDrawPadGlyphsAndKeyIcons) {
    m_host.controllerType = 0;
    // The numbers are decimal: 517 is 0x200 + 5, pad glyph 5; 319 is 0x100 + 63, key icon 63; 100
    // is below both ranges and draws nothing.
    String::CStringBase text("%517M%319M%100M", 0, 0, nullptr, nullptr);
    // The text is advanced until Update reports that nothing is left, so that all three icons are
    // there to be drawn.
    while (text.Update()) {
    }
    UIPad::EndFrameCounts();
    text.Draw(100, 100, 0, 0, 0, -1.0f, {0.0f, 0.0f});
    const auto s = Screen();
    EXPECT_EQ(At(s, 98, 96), PartColour(1, 5)) << "pad glyph 5 at the pen, moved by (-3, -5)";
    EXPECT_EQ(At(s, 149, 101), PartColour(kKeyTag, 63)) << "key icon 63 one icon's advance (48) on";
    EXPECT_EQ(UIPad::GetCountsSoFar(), (UIPad::GlyphCounts{0, 0, 2, 2, 0}));

    m_host.keys = nullptr;
    // No frame is ended between the two draws, so the counts add up: 2 + 2 asked for, but 2 + 1
    // drawn, since the key icon now has no dictionary.
    text.Draw(100, 100, 0, 0, 0, -1.0f, {0.0f, 0.0f});
    EXPECT_EQ(UIPad::GetCountsSoFar(), (UIPad::GlyphCounts{0, 0, 4, 3, 0}))
        << "a key icon without its dictionary";
}

} // namespace GlyphTestLocal
