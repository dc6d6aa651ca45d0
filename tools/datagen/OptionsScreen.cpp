// The options screen's pictures and the key configuration's controller:
// - "/Field/Guidebook/img.tex" and "img2.tex" .. "img34.tex" in the data folder and in the folders
//   "en/", "zh_Hans/" and "zh_Hant/": the 34 instruction pages, each with its number large in the
//   middle and its language's tag in a corner, in a colour of its own;
// - "/Field/Guidebook/page_badge.tex" and "page_badge2.tex": the badge of a page and the raised
//   badge of the page shown (18 and 20 pixels);
// - "/Keyboard/controller_map_g.tex": the controller picture (558 x 341) with a ring at each button
//   that the configuration puts a key cap on.
#include "Canvas.h"
#include "DataGen.h"
#include "Languages.h"
#include "Lettering.h"

#include "game/rules/KeyConfigRules.h"

#include <string>

namespace OptionsScreenLocal {

using namespace DataGen;

constexpr Rgba kInk{24, 24, 32, 255};
constexpr Rgba kPaper{236, 228, 206, 255};
constexpr Rgba kWhite{250, 250, 250, 255};
constexpr int kPages = 34;

Rgba PageHue(int page) {
    static constexpr std::array<Rgba, 6> hues = {Rgba{196, 92, 72, 255},  Rgba{72, 140, 196, 255},
                                                 Rgba{88, 168, 96, 255},  Rgba{200, 160, 64, 255},
                                                 Rgba{148, 96, 176, 255}, Rgba{64, 160, 160, 255}};
    return hues[static_cast<std::size_t>(page) % hues.size()];
}

// Page index 0-33: a paper sheet under a coloured band with the title, the number in the middle,
// ruled lines as the text, the language's tag, and a dark foot for the viewer's badges.
Bytes Page(int page, const char* tag) {
    constexpr int w = 640, h = 360;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, kPaper);
    c.Fill(0, 0, w, 56, PageHue(page));
    c.Frame(0, 0, w, h, kInk, 3);
    Lettering& letters = Lettering::Instance();
    letters.Draw(c, 16, 8, 420, 40, "Instructions", {kWhite, {0, 0, 0, 0}, 32, false});
    letters.Draw(c, w - 120, 8, 104, 40, tag, {kWhite, {0, 0, 0, 0}, 28, false});
    const int number = page + 1;
    const int scale = 22;
    c.Number((w - Canvas::NumberWidth(number, scale)) / 2, 96, number, scale, PageHue(page));
    letters.Draw(c, 0, 218, w, 36, "Page " + std::to_string(number) + " / 34",
                 {kInk, {0, 0, 0, 0}, 28, false});
    for (int line = 0; line < 4; ++line)
        c.Fill(48, 262 + line * 16, w - 96 - (line == 3 ? 220 : 0), 5, Rgba{180, 170, 150, 255});
    // A dark foot where the viewer puts the page badges and the cancel glyph with "Back".
    c.Fill(0, h - 34, w, 34, Rgba{40, 36, 44, 255});
    return c.Image();
}

Bytes Badge(int size, Rgba colour) {
    Canvas c(static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size));
    c.Disc(size, size, size - 1, kInk);
    c.Disc(size, size, size - 4, colour);
    return c.Image();
}

// The controller seen from above: its body, the grips, and a ring at each button of the
// configuration's button table (where the button's key cap goes).
Bytes Controller() {
    constexpr int w = 558, h = 341;
    Canvas c(w, h);
    const Rgba body{70, 74, 86, 255}, edge{30, 32, 40, 255}, ring{150, 156, 170, 255};
    c.Fill(60, 60, w - 120, 190, body);
    c.Disc(2 * 110, 2 * 250, 2 * 85, body);
    c.Disc(2 * (w - 110), 2 * 250, 2 * 85, body);
    c.Frame(60, 60, w - 120, 190, edge, 3);
    // The shoulder buttons.
    c.Fill(90, 20, 120, 34, body);
    c.Fill(w - 210, 20, 120, 34, body);
    for (const Game::KeyConfigRules::Button& button : Game::KeyConfigRules::ButtonTable) {
        // The cap is drawn at scale 0.7 with its top-left at the button's place.
        const int cx = button.x + 16, cy = button.y + 16;
        c.Disc(2 * cx, 2 * cy, 2 * 22, edge);
        c.Disc(2 * cx, 2 * cy, 2 * 19, ring);
    }
    return c.Image();
}

} // namespace OptionsScreenLocal

MASU_DATAGEN(OptionsScreen) {
    static constexpr std::array<const char*, 4> kTags = {"Japanese", "English", "Simplified", "Traditional"};
    for (std::size_t l = 0; l < kTags.size(); ++l) {
        const std::string folder = std::string("/Field/Guidebook/") + DataGen::kLanguages[l].folder;
        for (int page = 0; page < OptionsScreenLocal::kPages; ++page) {
            const std::string name = page == 0 ? "img.tex" : "img" + std::to_string(page + 1) + ".tex";
            ctx.Write(folder + name, OptionsScreenLocal::Page(page, kTags[l]));
        }
    }
    ctx.Write("/Field/Guidebook/page_badge.tex",
              OptionsScreenLocal::Badge(18, DataGen::Rgba{150, 150, 160, 255}));
    ctx.Write("/Field/Guidebook/page_badge2.tex",
              OptionsScreenLocal::Badge(20, DataGen::Rgba{240, 200, 60, 255}));
    ctx.Write("/Keyboard/controller_map_g.tex", OptionsScreenLocal::Controller());
}
