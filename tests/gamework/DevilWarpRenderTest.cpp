// The devil's Land Warp on the renderer: the world map names every open continent, the shaded ones
// too, so that the list's rows can be found on the map and the continent lit under the list's cursor
// told by its name; no window stands over an island or a name.
#include "gamework/DevilFixture.h"
#include "support/GameLanguage.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/TextLayoutWatch.h"

#include "game/menu/MenuSteps.h"
#include "game/mode/CpuKeys.h"
#include "gamework/devil/DevilSteps.h"
#include "gamework/rules/DevilRules.h"
#include "kernel/graphics/Graphics.h"
#include "support/PngFile.h"

#include "datagen/WarpMapLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

namespace DevilWarpRenderTestLocal {

using namespace DevilSupport;

using DataGen::WarpMap::ScreenBox;

ScreenBox IslandBox(int continent, int continents) {
    return DataGen::WarpMap::OnScreen(DataGen::WarpMap::IslandOf(continent, continents));
}

// The share of a box's pixels that pass.
template <class F>
double Share(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size, const ScreenBox& b,
             F pass) {
    int n = 0;
    for (int y = b.y; y < b.y + b.height; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) {
            const std::size_t at = (std::size_t(y) * size.width + std::size_t(x)) * 4;
            n += pass(rgba[at], rgba[at + 1], rgba[at + 2]) ? 1 : 0;
        }
    return double(n) / double(b.width * b.height);
}

class DevilWarpRender : public Fixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(DevilWarpRender, TheMapNamesTheContinentsOfTheList) {
    // Four and nine continents in English, nine in Japanese (which shows the names' English words).
    for (const auto& [story, language] :
         {std::pair{4, 1}, std::pair{9, 1}, std::pair{9, 0}, std::pair{9, 3}}) {
        const TestSupport::GameLanguage shown(language);
        const std::string run = std::to_string(story) + (language == 0   ? "-ja"
                                                         : language == 3 ? "-zh_Hant"
                                                                         : "");
        UseRecord(BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(story));
        GameWork::World().currentPlayer = 0;
        GameWork::DevilRules::EnterDevilForm(0, 1);
        GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
        devil.p.type = GameWork::DevilRules::kDevilType;
        devil.biri_cnt = 10;
        devil.ct = 1;
        devil.p.map = 0;
        devil.p.cx = 66;
        devil.p.cy = 60;
        setUp = [](BoardScene&) { Game::UpdateCpuInputFlag(0); };
        // Land Warp, Yes to its points, the list's second row, and back out of the list.
        person = Person{};
        person.keys = {kDecide, kDown, kCancel};
        person.answers = {0};
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        std::optional<String::TextLayoutReport::GlyphLog> log;
        int lit = 0;
        std::string overlaps;
        RunOnBoard([](BoardScene& s) { s.StartCo(Game::MenuSteps::devilEvent()); },
                   [&](BoardScene&) {
                       if (GameWork::Devil::GetInstance().effectMode != GameWork::Devil::kWarpHighlight)
                           return;
                       ++lit;
                       if (lit == 12) {
                           Kernel::Graphics::CaptureNextPresent(&frame, &size);
                           log.emplace(glyphs);
                       }
                       if (lit == 13) {
                           log.reset();
                           overlaps = String::TextLayoutReport::DescribeOverlaps();
                       }
                   });
        log.reset();
        ASSERT_FALSE(frame.empty()) << run;
        TestSupport::WritePng("devil-warp-" + run + ".png", frame, size.width, size.height);
        const int continents = story >= 5 ? 9 : 4;
        // The list's first row is continent 0 (the devil stands on 1): lit; every other continent
        // shaded whole; every continent's name on the sea under its island, in light letters.
        const auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
        const auto dark = [](int r, int g, int b) { return r + g + b < 60; };
        EXPECT_LT(Share(frame, size, IslandBox(0, continents), dark), 0.1) << run << ": continent 0 is lit";
        for (int c = 1; c < std::min(continents, story); ++c)
            EXPECT_GT(Share(frame, size, IslandBox(c, continents), dark), 0.9)
                << run << ": continent " << c << " is shaded whole";
        for (int c = 0; c < std::min(continents, story); ++c) {
            const ScreenBox name = DataGen::WarpMap::NameOnScreen(c, continents);
            // The name is lettered at the size it is seen: its letters' edges are sharp, a pixel or
            // so from the white of a stroke to the sea or the letters' rim, so there is far less of
            // the edges' grey than of the strokes' white. A name drawn at the map's coarse scale and
            // tripled shows blurred edges about as wide as its strokes.
            const double white = Share(frame, size, name, light);
            const double edge = Share(frame, size, name, [](int r, int g, int b) {
                return std::min({r, g, b}) > 90 && !(r > 200 && g > 200 && b > 200);
            });
            EXPECT_GT(white, 0.02) << run << ": continent " << c << " shows its name";
            EXPECT_LT(edge, white / 2) << run << ": the name of continent " << c << " is blurred";
        }
        EXPECT_EQ(overlaps, "") << run;
        // No window stands over a continent or its name.
        for (const auto& g : glyphs)
            for (int k = 0; k < 2 * continents; ++k) {
                const int c = k / 2;
                const ScreenBox b =
                    k % 2 == 0 ? IslandBox(c, continents) : DataGen::WarpMap::NameOnScreen(c, continents);
                const bool over = g.owner != "screen" && g.bounds.x < float(b.x + b.width) &&
                                  float(b.x) < g.bounds.x + g.bounds.width &&
                                  g.bounds.y < float(b.y + b.height) &&
                                  float(b.y) < g.bounds.y + g.bounds.height;
                EXPECT_FALSE(over) << run << ": the " << g.owner << " of \"" << g.text.substr(0, 16)
                                   << "\" covers continent " << c << (k % 2 == 0 ? "" : "'s name");
                if (over) break;
            }
    }
}

// The devil's event menu with every event affordable, in English and in Japanese: the cursor walks
// down to the tenth row and the rows below the window's sixth scroll into it; in no frame does a text
// stand outside its window, over another or under a window or sprite drawn after it. The frame with
// the last row chosen shows it inside the window.
using DevilMenuRender = DevilWarpRender;

constexpr std::uint32_t kWideG = 0xEFBCA7;

TEST_F(DevilMenuRender, TheTenRowsScrollInTheirWindowAndNoTextIsCovered) {
    for (const int language : {1, 0, 3}) {
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(3));
        GameWork::World().currentPlayer = 0;
        GameWork::DevilRules::EnterDevilForm(0, 1);
        GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
        devil.p.type = GameWork::DevilRules::kDevilType;
        devil.biri_cnt = 100;
        devil.p.map = 0;
        devil.p.cx = 66;
        devil.p.cy = 60;
        setUp = [](BoardScene&) { Game::UpdateCpuInputFlag(0); };
        // Nine rows down, a pause on the last (presses of no key), and out of the menu.
        person = Person{};
        person.keys.assign(9, kDown);
        person.keys.insert(person.keys.end(), 30, 0u);
        person.keys.push_back(kCancel);
        TestSupport::TextLayoutWatch layout;
        layout.overlapsWhen = [] { return true; };
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        std::optional<String::TextLayoutReport::GlyphLog> log;
        RunOnBoard([](BoardScene& s) { s.StartCo(Game::MenuSteps::devilEvent()); },
                   [&](BoardScene&) {
                       if (person.keys.size() == 3 && frame.empty()) {
                           Kernel::Graphics::CaptureNextPresent(&frame, &size);
                           log.emplace(glyphs);
                       } else if (person.keys.size() == 2) {
                           log.reset();
                       }
                   });
        log.reset();
        ASSERT_FALSE(frame.empty()) << language;
        TestSupport::WritePng("devil-menu-" + std::to_string(language) + ".png", frame, size.width,
                              size.height);
        EXPECT_EQ(layout.Faults(), "") << language;
        // The tenth row is drawn in the list window (its "Great Army Attack" holds the list's only
        // capital G, which the rows' half-width letters hold as the wide letter's code), and window 9
        // holds that event's help.
        EXPECT_TRUE(
            std::any_of(glyphs.begin(), glyphs.end(),
                        [](const auto& g) { return g.owner == "selection window" && g.code == kWideG; }))
            << language << ": the tenth row is shown";
        EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(),
                                [](const auto& g) {
                                    return g.owner != "selection window" &&
                                           g.text.find("Summons monsters to villages") != std::string::npos;
                                }))
            << language << ": the tenth event's help is shown";
        EXPECT_EQ(TestSupport::GlyphsOutOfPlace(glyphs), "") << language;
    }
}

} // namespace DevilWarpRenderTestLocal
