// The options screen's pictures and the key configuration's controller:
// - "/Field/Guidebook/img.tex" and "img2.tex" .. "img34.tex" in the data folder (Japanese) and in
//   the folders "en/", "zh_Hans/" and "zh_Hant/": the 34 instruction pages, each a page of how to play in the
//   language (its title on a band in a colour of its own, a few lines below), from data/guidebook.tsv;
// - "/Field/Guidebook/page_badge.tex" and "page_badge2.tex": the badge of a page and the raised
//   badge of the page shown (18 and 20 pixels);
// - "/Keyboard/controller_map_g.tex": the controller picture (558 x 341) with a ring at each button
//   that the configuration puts a key cap on.
#include "Canvas.h"
#include "DataGen.h"
#include "Languages.h"
#include "Lettering.h"

#include "game/rules/KeyConfigRules.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// The instruction pages' words: for each page 1-34 and language, the title and the lines.
struct PageWords {
    std::string title;
    std::vector<std::string> lines;
};
using Guidebook = std::map<std::pair<int, std::string>, PageWords>;

// Reads data/guidebook.tsv (page, language, title, lines split at "\n", an optional mark); lines
// starting with '#' are notes. Every page needs its English words; other languages fall back to them.
Guidebook ReadGuidebook(const std::filesystem::path& sourceDir) {
    std::filesystem::path path = sourceDir / "data" / "guidebook.tsv";
    if (!std::filesystem::exists(path)) path = sourceDir / ".." / "shared" / "data" / "guidebook.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no instruction pages at " + path.string());
    Guidebook book;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        const int page = fields.size() >= 4 ? std::atoi(fields[0].c_str()) : 0;
        if (page < 1 || page > kPages || fields[2].empty())
            throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": not a page line");
        PageWords words{fields[2], {}};
        for (std::size_t start = 0;;) {
            const std::size_t at = fields[3].find("\\n", start);
            words.lines.push_back(fields[3].substr(start, at - start));
            if (at == std::string::npos) break;
            start = at + 2;
        }
        book[{page, fields[1]}] = std::move(words);
    }
    for (int page = 1; page <= kPages; ++page)
        if (!book.count({page, "en"}))
            throw std::runtime_error(path.string() + ": page " + std::to_string(page) +
                                     " has no English words");
    return book;
}

// Page index 0-33: a paper sheet under a coloured band with the page's title and number, its lines
// below, and a dark foot for the viewer's badges and its "Back".
Bytes Page(int page, const PageWords& words) {
    constexpr int w = 640, h = 360;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, kPaper);
    c.Fill(0, 0, w, 56, PageHue(page));
    c.Frame(0, 0, w, h, kInk, 3);
    Lettering& letters = Lettering::Instance();
    letters.Draw(c, 16, 8, 500, 40, words.title, {kWhite, {20, 20, 28, 255}, 32, false});
    letters.Draw(c, w - 112, 12, 96, 32, std::to_string(page + 1) + " / " + std::to_string(kPages),
                 {kWhite, {20, 20, 28, 255}, 22, false});
    const int top = 80, rowHeight = 44;
    for (std::size_t k = 0; k < words.lines.size() && k < 5; ++k)
        letters.Draw(c, 32, top + static_cast<int>(k) * rowHeight, w - 64, rowHeight - 8, words.lines[k],
                     {kInk, {0, 0, 0, 0}, 24, false});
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
    const OptionsScreenLocal::Guidebook book = OptionsScreenLocal::ReadGuidebook(ctx.sourceDir);
    // Japanese, English and the two Chinese: the game's texts have no Korean, and its folder holds
    // no pages.
    for (std::size_t l = 0; l < 4; ++l) {
        const DataGen::Language& language = DataGen::kLanguages[l];
        const std::string folder = std::string("/Field/Guidebook/") + language.folder;
        for (int page = 0; page < OptionsScreenLocal::kPages; ++page) {
            const std::string name = page == 0 ? "img.tex" : "img" + std::to_string(page + 1) + ".tex";
            auto words = book.find({page + 1, language.code});
            if (words == book.end()) words = book.find({page + 1, "en"});
            ctx.Write(folder + name, OptionsScreenLocal::Page(page, words->second));
        }
    }
    ctx.Write("/Field/Guidebook/page_badge.tex",
              OptionsScreenLocal::Badge(18, DataGen::Rgba{150, 150, 160, 255}));
    ctx.Write("/Field/Guidebook/page_badge2.tex",
              OptionsScreenLocal::Badge(20, DataGen::Rgba{240, 200, 60, 255}));
    ctx.Write("/Keyboard/controller_map_g.tex", OptionsScreenLocal::Controller());
}
