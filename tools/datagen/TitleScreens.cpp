// The files of the title screen, the game setup screens and the staff roll, all under "/Title/":
// - backgrounds "INTROPI_00.mpd" .. "INTROPI_04.mpd" and the staff roll "CREDIT.mpd" (tall, so it
//   can scroll). "INTROPI_01.mpd" and "INTROPI_04.mpd" hold eight patterns side by side: pattern n
//   is the screen-wide band of columns 20n .. 20n + 19 (pixels 320n ..), each in its own hue and
//   carrying its number;
// - sprite sheets "INTROPI_00.spranm" .. "INTROPI_04.spranm", "CSFIX_00.spranm",
//   "CSFIX_01.spranm", "CSFIX_02_0.spranm" .. "CSFIX_02_7.spranm" (the large character pictures),
//   "CSFIX_03.spranm", "CSFIX_04.spranm" and "NEW_TITLE_00.spranm" .. "NEW_TITLE_03.spranm". Every
//   sheet has the sequences 0 .. 31 (the character pictures 0 .. 3): a labelled badge in two frames
//   (bright, then dim), so that a looping sequence visibly blinks and one played once ends after
//   two frames. A few sequences have shapes of their own: the title logo, the press-start plate,
//   the menu, the cursor, the message window's key mark (sequence 8 of "CSFIX_00.spranm"), the
//   player plates, order numbers, pad-number marks, computer mark and row cursor of the play order
//   and controller screens;
// - the character pictures "CSTIM1_00.tex" .. "CSTIM1_03.tex" and "CSTIM2_00.tex" ..
//   "CSTIM2_03.tex".
// The files that change with the language have a copy in every language folder, carrying the
// language's tag.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kCell = 16, kColumns = 20, kRows = 15;
constexpr std::array<const char*, 5> kTags = {"JA", "EN", "HANS", "HANT", "KO"};
constexpr std::uint32_t kSequences = 32;
constexpr int kPatterns = 8;

Rgba Dim(Rgba c) {
    return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
            static_cast<std::uint8_t>(c.b / 2), c.a};
}

// One screen-sized picture with the name in a band across the middle.
Bytes Backdrop(const std::string& name, const std::string& tag, int hue) {
    const int w = kColumns * kCell, h = kRows * kCell;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, Dim(Hue(hue)));
    c.Fill(0, 5 * kCell, w, 5 * kCell, Hue(hue));
    c.Frame(0, 5 * kCell, w, 5 * kCell, {240, 220, 150, 255}, 2);
    CentredText(c, 0, 5 * kCell, w, 3 * kCell, name, kWhite, 6);
    CentredText(c, 0, 8 * kCell, w, 2 * kCell, tag, kWhite, 3);
    return PictureBackground(c, kCell);
}

// Eight screens side by side, pattern n in band n.
Bytes Patterns(const std::string& name, const std::string& tag) {
    const int band = kColumns * kCell, w = kPatterns * band, h = kRows * kCell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int n = 0; n < kPatterns; ++n) {
        const int l = n * band;
        c.Fill(l, 0, band, h, Dim(Hue(n)));
        c.Fill(l + kCell, 4 * kCell, band - 2 * kCell, 7 * kCell, Hue(n));
        c.Frame(l + kCell, 4 * kCell, band - 2 * kCell, 7 * kCell, {240, 220, 150, 255}, 2);
        CentredText(c, l, 4 * kCell, band, 2 * kCell, name, kWhite, 4);
        CentredText(c, l, 6 * kCell, band, 3 * kCell, "PATTERN " + std::to_string(n), kWhite, 6);
        CentredText(c, l, 9 * kCell, band, 2 * kCell, tag, kWhite, 3);
    }
    return PictureBackground(c, kCell);
}

// The staff roll: a tall see-through picture of name lines that scrolls up the screen.
Bytes StaffRoll(const std::string& tag) {
    constexpr int rows = 45;
    const int w = kColumns * kCell, h = rows * kCell;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, {0, 0, 0, 0});
    const std::array<std::string, 9> lines = {"CREDIT",   "STAFF ROLL", "PROGRAM",   "PLACEHOLDER",
                                              "GRAPHICS", "PLACEHOLDER", "SOUND",    "PLACEHOLDER",
                                              "TEXT " + tag};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int top = (2 + static_cast<int>(k) * 4) * kCell;
        c.Fill(kCell, top, w - 2 * kCell, 2 * kCell, {0, 0, 0, 140});
        CentredText(c, kCell, top, w - 2 * kCell, 2 * kCell, lines[k], kWhite, 4);
    }
    return PictureBackground(c, kCell);
}

struct Shape {
    std::uint32_t sequence;
    int w, h;
    const char* label;
};

// The sequences with a shape of their own; the others are badges of 80 x 16.
std::vector<Shape> ShapesOf(const std::string& name) {
    if (name == "INTROPI_00")
        return {{0, 200, 56, "TITLE LOGO"}, {2, 140, 20, "PRESS START"}, {13, 120, 72, "MENU"},
                {15, 136, 88, "MENU FRAME"}};
    // The player plates of the play order and the panels of the controller screen.
    if (name == "INTROPI_01") return {{3, 64, 16, "PLATE"}};
    // The controller screen's pad-number marks, computer mark and row cursor, and the order numbers
    // (the controller screen's player-number plates).
    if (name == "INTROPI_02")
        return {{5, 20, 12, "PAD 1"}, {6, 20, 12, "PAD 2"}, {7, 20, 12, "PAD 3"}, {8, 20, 12, "PAD 4"},
                {9, 24, 16, "CPU"},   {10, 20, 16, "1ST"},  {11, 20, 16, "2ND"},  {12, 20, 16, "3RD"},
                {13, 20, 16, "4TH"},  {14, 40, 16, "CURSOR"}, {15, 16, 16, "ROW"}};
    if (name == "NEW_TITLE_03") return {{0, 112, 64, "MENU TEXTS"}};
    return {};
}

Sheet::Draw Arrow(int w, int h, Rgba c) {
    return [w, h, c](Canvas& canvas, int l, int t) { canvas.Arrow(l, t, w, h, true, c); };
}

Bytes SpriteSheet(const std::string& name, const std::string& tag, std::uint32_t sequences, int w, int h,
                  int hue) {
    Sheet s;
    const std::vector<Shape> shapes = ShapesOf(name);
    for (std::uint32_t id = 0; id < sequences; ++id) {
        int sw = w, sh = h;
        std::string label = name + " " + std::to_string(id);
        for (const Shape& shape : shapes)
            if (shape.sequence == id) {
                sw = shape.w;
                sh = shape.h;
                label = shape.label;
            }
        if (!tag.empty() && (sh >= 32 || id == 0)) label += " " + tag;
        const Rgba fill = Hue(hue + static_cast<int>(id));
        if (name == "CSFIX_00" && id == 8) {
            // The message window's key mark: a small arrow bobbing down.
            s.AddFrame(id, s.AddGroup({s.AddCentred(s.AddPart(16, 12, Arrow(16, 12, kWhite)))}), 16);
            s.AddFrame(id, s.AddGroup({s.AddCentred(s.AddPart(16, 12, Arrow(16, 12, kWhite)), 0, 3)}), 16);
            continue;
        }
        s.AddPictureFrame(id, sw, sh, Badge(sw, sh, fill, label), 20);
        s.AddPictureFrame(id, sw, sh, Badge(sw, sh, Dim(fill), label), 20);
    }
    return s.Write();
}

Bytes CharacterPicture(const std::string& name, int hue) {
    constexpr int w = 256, h = 256;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, Dim(Hue(hue)));
    c.Disc(w, 80, 48, {240, 200, 170, 255});
    c.Fill(72, 96, 112, 140, Hue(hue));
    c.Frame(0, 0, w, h, {240, 220, 150, 255}, 4);
    CentredText(c, 0, 200, w, 48, name, kWhite, 5);
    return c.Image();
}

} // namespace

MASU_DATAGEN(TitleScreens) {
    const std::string dir = "/Title/";
    // Writes the file in the folder and, when it changes with the language, in every language
    // folder; make takes the language's tag.
    const auto both = [&ctx, &dir](const std::string& file, bool perLanguage, const auto& make) {
        ctx.Write(dir + file, make(std::string(kTags[0])));
        if (!perLanguage) return;
        for (std::size_t k = 0; k < kLanguageFolders.size(); ++k)
            ctx.Write(dir + kLanguageFolders[k] + file, make(std::string(kTags[k + 1])));
    };

    for (int n = 0; n < 5; ++n) {
        const std::string name = "INTROPI_0" + std::to_string(n);
        if (n == 1 || n == 4)
            both(name + ".mpd", true, [&name](const std::string& tag) { return Patterns(name, tag); });
        else
            both(name + ".mpd", false, [&name, n](const std::string& tag) { return Backdrop(name, tag, n); });
    }
    both("CREDIT.mpd", true, [](const std::string& tag) { return StaffRoll(tag); });

    struct SheetFile {
        std::string name;
        bool perLanguage;
        std::uint32_t sequences;
        int w, h;
    };
    std::vector<SheetFile> sheets = {
        {"INTROPI_00", true, kSequences, 80, 16},  {"INTROPI_01", true, kSequences, 80, 16},
        {"INTROPI_02", true, kSequences, 80, 16},  {"INTROPI_03", false, kSequences, 80, 16},
        {"INTROPI_04", true, kSequences, 80, 16}, {"CSFIX_00", false, kSequences, 80, 16},
        {"CSFIX_01", false, kSequences, 80, 16},   {"CSFIX_03", true, kSequences, 80, 16},
        {"CSFIX_04", true, kSequences, 80, 16},    {"NEW_TITLE_00", true, kSequences, 80, 16},
        {"NEW_TITLE_01", false, kSequences, 80, 16}, {"NEW_TITLE_02", false, kSequences, 80, 16},
        {"NEW_TITLE_03", true, kSequences, 80, 16}};
    for (int n = 0; n < 8; ++n)
        sheets.push_back({"CSFIX_02_" + std::to_string(n), false, 4, 96, 128});
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const SheetFile& f = sheets[k];
        const int hue = static_cast<int>(k);
        both(f.name + ".spranm", f.perLanguage, [&f, hue](const std::string& tag) {
            return SpriteSheet(f.name, f.perLanguage ? tag : std::string(), f.sequences, f.w, f.h, hue);
        });
    }

    char name[16];
    for (int set = 1; set <= 2; ++set)
        for (int n = 0; n < 4; ++n) {
            std::snprintf(name, sizeof name, "CSTIM%d_%02d", set, n);
            ctx.Write(dir + name + ".tex", CharacterPicture(name, set * 4 + n));
        }
}
