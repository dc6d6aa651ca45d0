// The files of the title screen, the game setup screens and the staff roll, all under "/Title/":
// - backgrounds, all at layout scale (16-pixel cells, three screen pixels to a picture pixel) and
//   30 cells wide, so that one picture spans the screen wherever the screens place it:
//   "INTROPI_00.mpd" the title's sky and rolling country, which scrolls sideways and so wraps at its
//   edges; "INTROPI_03.mpd" the title's front layer, see-through above a ground strip;
//   "INTROPI_02.mpd" the setup backdrop; "INTROPI_01.mpd" and "INTROPI_04.mpd" eight patterns side by
//   side (pattern n is the screen-wide band of columns 30n .. 30n + 29, pixels 480n ..), each in its
//   own colours; the staff roll "CREDIT.mpd" (28 cells wide, its lines on a dark panel);
// - sprite sheets "INTROPI_00.spranm" .. "INTROPI_04.spranm", "CSFIX_00.spranm", "CSFIX_01.spranm",
//   "CSFIX_02_0.spranm" .. "CSFIX_02_7.spranm" (the large character pictures), "CSFIX_03.spranm",
//   "CSFIX_04.spranm" and "NEW_TITLE_00.spranm" .. "NEW_TITLE_03.spranm". Every sheet has the
//   sequences 0 .. 31 (the character pictures 0 .. 3), each in two frames (bright, then dim), so that
//   a looping sequence visibly blinks and one played once ends after two frames. The sequences the
//   screens show are drawn as what they are: the logo reading "masu", the letters of the press-start
//   prompt, the menu and its entries' words, the cursors, the player plates, order numbers, pad
//   numbers and computer mark, the characters' faces, figures and names, the composition icons, the
//   group rooms' seat icons (human, computer, free seat), the padlock and friends-only marks and the
//   frames; the others are plain plates;
// - the character pictures "CSTIM1_00.tex" .. "CSTIM1_03.tex" and "CSTIM2_00.tex" .. "CSTIM2_03.tex";
// - the treasure pictures "TRS001_00.spranm" .. "TRS100_00.spranm" of the play records.
// The files that change with the language have a copy in every language folder, in its words.
#include "CharacterLooks.h"
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace TitleScreensLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kGold{240, 210, 120, 255};
constexpr int kCell = 16, kColumns = 30, kRows = 15;
constexpr std::uint32_t kSequences = 32;
constexpr int kPatterns = 8;
constexpr int kCharacters = 8;

Rgba Dim(Rgba c) {
    return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
            static_cast<std::uint8_t>(c.b / 2), c.a};
}

// The eight characters by character number: their looks and names.
struct Character {
    Look look;
    Wording name;
};
const std::array<Character, kCharacters> kCast = {{
    {CharacterLook(0), {0, "Prince", "王子"}},
    {CharacterLook(1), {0, "Healer", "ヒーラー"}},
    {CharacterLook(2), {0, "Sorceress", "魔女"}},
    {CharacterLook(3), {0, "Ninja", "忍者"}},
    {CharacterLook(4), {0, "Old Man", "おじいさん"}},
    {CharacterLook(5), {0, "Robot", "ロボット"}},
    {CharacterLook(6), {0, "Wanderer", "旅人"}},
    {CharacterLook(7), {0, "Creature", "なぞの生き物"}},
}};
// The character shown at a position of the setup's character row.
const Character& AtRow(std::size_t row) {
    return kCast[static_cast<std::size_t>(kSetupRowCharacter[row % kSetupRowCharacter.size()])];
}

// The title menu's entries.
constexpr std::array<Wording, 3> kMenu = {{
    {0, "Start Game", "ゲームスタート"},
    {0, "Play Records", "プレイ記録"},
    {0, "Quit", "ゲーム終了"},
}};

// ---- Backgrounds ----------------------------------------------------------------------------------

// The title's scrolling layer: a sky with clouds over rolling country dotted with board squares;
// every shape repeats within the width, so the picture joins up when it wraps.
Bytes TitleSky() {
    const int w = kColumns * kCell, h = kRows * kCell;
    Canvas c(w, h);
    Landscape(c, w, h, 9 * kCell, {110, 170, 235, 255}, {90, 170, 80, 255}, Landmark::None);
    for (int k = 0; k < 4; ++k) { // clouds
        const int x = 40 + k * 120, y = 30 + (k % 2) * 34;
        c.Disc(2 * x, 2 * y, 28, kWhite);
        c.Disc(2 * x + 30, 2 * y - 8, 22, kWhite);
        c.Disc(2 * x + 56, 2 * y, 18, kWhite);
    }
    for (int k = 0; k < w / 40; ++k) { // a road of squares across the country
        const int x = k * 40 + 8, y = 11 * kCell + (k % 2) * 12;
        c.Fill(x, y + 6, 40, 4, {220, 200, 150, 255});
        c.Fill(x + 8, y, 16, 16, k % 3 == 0 ? Rgba{70, 110, 220, 255} : Rgba{220, 70, 70, 255});
        c.Frame(x + 8, y, 16, 16, kWhite);
    }
    return PictureBackground(c, kCell, kLayoutScale);
}

// The title's front layer: see-through above a grassy strip along the bottom.
Bytes TitleFront() {
    const int w = kColumns * kCell, h = kRows * kCell;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, kClear);
    c.Fill(0, 13 * kCell, w, 2 * kCell, {60, 130, 60, 255});
    for (int x = 0; x < w; x += 8) // grass tufts
        c.Arrow(x, 13 * kCell - 6, 8, 7, false, {60, 130, 60, 255});
    return PictureBackground(c, kCell, kLayoutScale);
}

// A screen in the pattern's colours: diagonal stripes and a soft glow.
void PatternScreen(Canvas& c, int left, int hue) {
    const int band = kColumns * kCell, h = kRows * kCell;
    const Rgba base = Scaled(Hue(hue), 55), stripe = Scaled(Hue(hue), 70);
    c.Fill(left, 0, band, h, base);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < band; ++x)
            if (((x + y) / 24) % 2 == 0) c.Put(left + x, y, stripe);
    c.Disc(2 * (left + band / 2), h, 180, Scaled(Hue(hue), 85));
    c.Disc(2 * (left + band / 2), h, 120, Scaled(Hue(hue), 100));
}

Bytes Backdrop(int hue) {
    Canvas c(kColumns * kCell, kRows * kCell);
    PatternScreen(c, 0, hue);
    return PictureBackground(c, kCell, kLayoutScale);
}

// Eight screens side by side, pattern n in band n.
Bytes Patterns(int firstHue) {
    const int band = kColumns * kCell;
    Canvas c(static_cast<std::uint32_t>(kPatterns * band), kRows * kCell);
    for (int n = 0; n < kPatterns; ++n)
        PatternScreen(c, n * band, firstHue + n);
    return PictureBackground(c, kCell, kLayoutScale);
}

// The staff roll: heading and name lines on a dark panel. The credits slide it down to
// layout (60, -8), its left edge 20 screen pixels off the screen's and its top 24 pixels down: 28 x 15
// cells span the screen from there, their middle near the screen's.
Bytes StaffRoll(const GameTexts& texts, const Language& language) {
    const int w = 28 * kCell, h = kRows * kCell;
    Canvas c(w, h);
    // A framed dark card with the same margin of 8 (24 screen pixels) on every side of the screen
    // where it rests, the title menu hidden behind it; the map cannot reach above its top.
    const int left = 15, right = w - 23, bottom = h - 16;
    c.Fill(left, 0, right - left, bottom, {14, 18, 36, 255});
    c.Frame(left, 0, right - left, bottom, kGold, 1);
    const std::array<std::string, 9> lines = {
        texts.Words({4327, "Credits", "クレジット"}, language),
        "masu",
        texts.Words({0, "Program", "プログラム"}, language),
        "masu team",
        texts.Words({0, "Graphics", "グラフィック"}, language),
        texts.Words({0, "Placeholder art", "仮の絵"}, language),
        texts.Words({0, "Sound", "サウンド"}, language),
        texts.Words({0, "Placeholder sound", "仮の音"}, language),
        texts.Words({0, "Thank you for playing", "遊んでくれてありがとう"}, language)};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int top = 8 + static_cast<int>(k) * 24, left = 5 * kCell, width = w - 10 * kCell;
        const bool heading = k % 2 == 0;
        if (heading) c.Fill(left, top, width, 22, {34, 40, 78, 255});
        CentredText(c, left, top, width, 22, lines[k], heading ? kGold : kWhite, 16);
    }
    return PictureBackground(c, kCell, kLayoutScale);
}

// ---- Sprite pictures ------------------------------------------------------------------------------

// A plain plate filling the picture.
Sheet::Draw PlainPlate(int w, int h, Rgba fill) {
    return [w, h, fill](Canvas& c, int l, int t) { Plate(c, l, t, w, h, fill); };
}

Sheet::Draw Words(int w, int h, std::string words, Rgba ink) {
    return [w, h, words = std::move(words), ink](Canvas& c, int l, int t) {
        CentredText(c, l, t, w, h, words, ink);
    };
}

// The logo: "masu" in large letters with a gold rim on a banner.
Sheet::Draw Logo(int w, int h, bool bright) {
    return [w, h, bright](Canvas& c, int l, int t) {
        Plate(c, l, t + h / 5, w, h * 3 / 5, bright ? Rgba{170, 40, 50, 255} : Rgba{130, 30, 40, 255});
        Lettering::Instance().Draw(c, l, t, w, h, "masu",
                                   {{255, 250, 235, 255}, {120, 70, 10, 255}, 0, false});
    };
}

// A frame: a rim with a see-through middle.
Sheet::Draw Outline(int w, int h, Rgba rim, int thickness) {
    return [w, h, rim, thickness](Canvas& c, int l, int t) {
        c.Frame(l, t, w, h, {20, 20, 28, 255}, thickness + 1);
        c.Frame(l + 1, t + 1, w - 2, h - 2, rim, thickness);
    };
}

// A cursor: an arrow pointing right at the row, on the left of its box.
Sheet::Draw Pointer(int w, int h, Rgba colour) {
    return [w, h, colour](Canvas& c, int l, int t) {
        const int size = std::min(w, h);
        for (int j = 0; j < size; ++j) {
            const int len = (j < size / 2 ? j : size - 1 - j) + 1;
            c.Fill(l, t + (h - size) / 2 + j, len, 1, colour);
        }
    };
}

// A small face: a head in the character's colours.
Sheet::Draw Face(int w, int h, const Look& look) {
    return [w, h, look](Canvas& c, int l, int t) {
        const int size = std::min(w, h);
        const int x = l + (w - size) / 2, y = t + (h - size) / 2;
        c.Disc(2 * x + size, 2 * y + size, size - 1, look.body);
        c.Disc(2 * x + size, 2 * y + size + size / 4, size * 2 / 3, look.skin);
        c.Fill(x + size / 4, y + size / 6, size / 2, size / 5, look.hair);
        c.Fill(x + size * 2 / 5 - 1, y + size / 2, 2, 2, {30, 24, 30, 255});
        c.Fill(x + size * 3 / 5, y + size / 2, 2, 2, {30, 24, 30, 255});
    };
}

// A standing character centred in the picture.
Sheet::Draw Standing(int w, int h, const Look& look, int arms) {
    return [w, h, look, arms](Canvas& c, int l, int t) {
        const int fw = std::min(w, h / 2);
        Figure(c, l + (w - fw) / 2, t, fw, h, look, 0, false, arms);
    };
}

// Little figures in a row: the first humans ones in colour, the rest in the other colour (grey for
// computer players).
Sheet::Draw Party(int w, int h, int humans, int total, Rgba others = {130, 130, 140, 255}) {
    return [w, h, humans, total, others](Canvas& c, int l, int t) {
        const int step = w / total;
        for (int k = 0; k < total; ++k) {
            const Look look{k < humans ? Hue(k) : others, {60, 40, 30, 255}};
            Figure(c, l + k * step + (step - std::min(step, h / 2)) / 2, t, std::min(step, h / 2), h, look);
        }
    };
}

// The icons at the left of a seat's name plate in the group rooms, on a dark round badge: a person
// for a human, a robot head for a computer player, a dashed outline with a question mark for a seat
// still free.
void SeatBadge(Canvas& c, int x, int y, int size) {
    c.Disc(2 * x + size, 2 * y + size, size - 1, {20, 20, 28, 255});
    c.Disc(2 * x + size, 2 * y + size, size - 3, {50, 60, 90, 255});
}

Sheet::Draw PersonIcon(int size) {
    return [size](Canvas& c, int l, int t) {
        SeatBadge(c, l, t, size);
        // Head and shoulders, the shoulders cut off at the badge's rim.
        const Rgba skin{250, 215, 180, 255}, shirt{80, 140, 230, 255};
        const int inner = size - 3; // the badge's inner radius in half pixels
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
                if (dx * dx + dy * dy > inner * inner) continue;
                const int sy = 2 * y + 1 - size * 2;
                if (dx * dx + sy * sy <= (size * 3 / 4) * (size * 3 / 4)) c.Put(l + x, t + y, shirt);
            }
        c.Disc(2 * l + size, 2 * t + size * 4 / 5, size * 2 / 5, skin);
    };
}

Sheet::Draw RobotIcon(int size) {
    return [size](Canvas& c, int l, int t) {
        SeatBadge(c, l, t, size);
        const Rgba metal{190, 200, 210, 255}, eye{240, 70, 60, 255};
        const int head = size * 5 / 8, x = l + (size - head) / 2, y = t + size / 4 + 1;
        c.Fill(l + size / 2, t + 2, 1, size / 4, metal); // the antenna
        c.Fill(x, y, head, head * 3 / 4, metal);
        c.Fill(x + 2, y + 2, 2, 2, eye);
        c.Fill(x + head - 4, y + 2, 2, 2, eye);
        c.Fill(x + 2, y + head * 3 / 4 - 2, head - 4, 1, {60, 60, 70, 255});
    };
}

Sheet::Draw FreeSeatIcon(int size) {
    return [size](Canvas& c, int l, int t) {
        const Rgba rim{200, 200, 210, 255};
        for (int k = 0; k < size; k += 4) {
            c.Fill(l + k, t, 2, 1, rim);
            c.Fill(l + k, t + size - 1, 2, 1, rim);
            c.Fill(l, t + k, 1, 2, rim);
            c.Fill(l + size - 1, t + k, 1, 2, rim);
        }
        CentredText(c, l, t, size, size, "?", rim);
    };
}

// The marks of a group in the finder and the rooms: a padlock for a group behind a password, a heart
// for one open to friends only.
Sheet::Draw Padlock(int size) {
    return [size](Canvas& c, int l, int t) {
        const Rgba steel{200, 200, 215, 255}, brass{230, 180, 60, 255};
        const int body = size * 5 / 8, x = l + (size - body) / 2;
        c.Frame(x + 2, t + 1, body - 4, size / 2, steel, 2);
        c.Fill(x, t + size - body, body, body, brass);
        c.Frame(x, t + size - body, body, body, {90, 60, 10, 255});
        c.Fill(x + body / 2 - 1, t + size - body * 2 / 3, 2, body / 3, {40, 30, 10, 255});
    };
}

Sheet::Draw Heart(int size) {
    return [size](Canvas& c, int l, int t) {
        const Rgba red{230, 70, 110, 255};
        const int r = size / 4;
        c.Disc(2 * (l + r) + 2, 2 * (t + r) + 2, 2 * r, red);
        c.Disc(2 * (l + size - r) - 2, 2 * (t + r) + 2, 2 * r, red);
        for (int j = 0; j < size - r - 1; ++j) {
            const int half = (size / 2) * (size - r - 1 - j) / (size - r - 1);
            c.Fill(l + size / 2 - half, t + r + 1 + j, 2 * half, 1, red);
        }
    };
}

// An arrow pointing left or right, centred in its box.
Sheet::Draw SideArrow(int w, int h, bool right, Rgba colour) {
    return [w, h, right, colour](Canvas& c, int l, int t) {
        for (int j = 0; j < h; ++j) {
            const int len = (j < h / 2 ? j : h - 1 - j) * w / (h / 2) + 1;
            c.Fill(right ? l : l + w - len, t + j, std::min(len, w), 1, colour);
        }
    };
}

// A pill with a plug (offline) or a small globe (online).
Sheet::Draw OnlineBadge(int w, int h, bool online) {
    return [w, h, online](Canvas& c, int l, int t) {
        Plate(c, l, t, w, h, online ? Rgba{40, 150, 90, 255} : Rgba{90, 90, 100, 255});
        if (online) {
            c.Disc(2 * l + w, 2 * t + h, h - 2, {120, 200, 250, 255});
            c.Fill(l + w / 2 - 2, t + h / 2, 5, 1, {40, 110, 60, 255});
        } else {
            c.Fill(l + w / 2 - 3, t + h / 2 - 1, 4, 3, {200, 200, 210, 255});
            c.Fill(l + w / 2 + 1, t + h / 2 - 2, 2, 1, {200, 200, 210, 255});
            c.Fill(l + w / 2 + 1, t + h / 2 + 1, 2, 1, {200, 200, 210, 255});
        }
    };
}

Sheet::Draw Star(int size, Rgba colour) {
    return [size, colour](Canvas& c, int l, int t) {
        c.Fill(l + size / 2 - 1, t, 2, size, colour);
        c.Fill(l, t + size / 2 - 1, size, 2, colour);
        c.Fill(l + size / 4, t + size / 4, size / 2, size / 2, colour);
    };
}

// A round badge with a question mark: a treasure seen but not obtained.
Sheet::Draw QuestionBadge(int size) {
    return [size](Canvas& c, int l, int t) {
        c.Disc(2 * l + size, 2 * t + size, size - 1, {20, 20, 28, 255});
        c.Disc(2 * l + size, 2 * t + size, size - 3, {110, 90, 170, 255});
        CentredText(c, l, t, size, size, "?", kWhite);
    };
}

// A gold seal with a tick: the treasure is the player's.
Sheet::Draw Seal(int size) {
    return [size](Canvas& c, int l, int t) {
        c.Disc(2 * l + size, 2 * t + size, size - 1, {120, 80, 10, 255});
        c.Disc(2 * l + size, 2 * t + size, size - 3, kGold);
        for (int k = 0; k < size / 3; ++k) {
            c.Fill(l + size / 4 + k, t + size / 2 + k / 2, 2, 2, {90, 50, 10, 255});
            c.Fill(l + size / 4 + size / 3 + k, t + size / 2 + size / 6 - k, 2, 2, {90, 50, 10, 255});
        }
    };
}

// A cut gem in the category's colour.
Sheet::Draw Gem(int size, Rgba colour) {
    return [size, colour](Canvas& c, int l, int t) {
        for (int j = 0; j < size; ++j) {
            const int half =
                j < size / 3 ? size / 2 - (size / 3 - j) / 2 : (size - j) * size / (2 * (size - size / 3));
            c.Fill(l + size / 2 - half, t + j, 2 * half, 1, j < size / 3 ? Scaled(colour, 130) : colour);
        }
    };
}

// A picture centred on its drawing position, or (dx, dy) from it.
struct Picture {
    int w, h;
    Sheet::Draw bright, dim;
    int dx = 0, dy = 0;
};

Picture Moved(Picture picture, int dx, int dy) {
    picture.dx = dx;
    picture.dy = dy;
    return picture;
}

// What sequence id of the sheet shows; w x h the size of its picture.
Picture PictureOf(const std::string& name, std::uint32_t id, int w, int h, int hue, const GameTexts& texts,
                  const Language& language) {
    const Rgba fill = Hue(hue + static_cast<int>(id));
    const auto plate = [&](int pw, int ph, Rgba colour) {
        return Picture{pw, ph, PlainPlate(pw, ph, colour), PlainPlate(pw, ph, Dim(colour))};
    };
    const auto same = [](int pw, int ph, Sheet::Draw draw) { return Picture{pw, ph, draw, draw}; };
    if (name == "INTROPI_00") {
        static constexpr const char* kPrompt = "PRESSSTART";
        // The title places the logo at layout (0, 40), the prompt's plate at (-8, 40) and its letters
        // along y 56, the menu's plate at (0, 48) and its frame at (0, 28): the logo stands above
        // the prompt, the plate behind the letters, plate and frame around the menu's entries.
        if (id == 0) return Moved({200, 56, Logo(200, 56, true), Logo(200, 56, false)}, 0, -102);
        if (id == 2) return Moved(plate(140, 20, {30, 40, 90, 200}), 8, 16);
        if (id >= 3 && id <= 12) {
            const std::string letter(1, kPrompt[id - 3]);
            return {w, h, Words(w, h, letter, kWhite), Words(w, h, letter, {200, 200, 210, 255})};
        }
        // The menu's plate: opaque, so the scenery does not show through, and drawn with the
        // menu's entries where the menu's texts stand on it (it may lie over them).
        if (id == 13)
            return Moved(same(120, 72,
                              [&texts, &language](Canvas& c, int l, int t) {
                                  PlainPlate(120, 72, {30, 40, 90, 255})(c, l, t);
                                  for (std::size_t k = 0; k < kMenu.size(); ++k)
                                      CentredText(c, l + 4, t + 6 + static_cast<int>(k) * 20, 112, 20,
                                                  texts.Words(kMenu[k], language), kWhite);
                              }),
                         0, 28);
        if (id == 15) return Moved(same(136, 88, Outline(136, 88, kGold, 2)), 0, 48);
    }
    if (name == "INTROPI_01") {
        // A human seat's icon on its plate.
        if (id == 0) return same(16, 16, PersonIcon(16));
        // The players' places (the saved-player screen's eight, the play order's and the seat row's
        // plates): each writes its name in a 192 x 48 window 96 pixels left of and 66 above the
        // plate's place, and the places stand 73 units apart. Each is drawn 64 x 16 on its name
        // window, apart from its neighbours: a saved player's and a seated player's in colour,
        // an empty place as an open slot, so that the screen reads as eight places.
        if (id >= 1 && id <= 4) {
            const Rgba colour = id == 4 ? Rgba{96, 90, 128, 255} : id == 1 ? Rgba{70, 84, 130, 255} : fill;
            if (id != 4) return Moved(plate(64, 16, colour), 0, -14);
            return Moved(same(64, 16,
                              [colour](Canvas& c, int l, int t) {
                                  c.Fill(l, t, 64, 16, colour);
                                  c.Frame(l, t, 64, 16, {230, 225, 245, 255});
                              }),
                         0, -14);
        }
        // The saved-player screen's delete button, placed at (90, 38) with the cursor 14 units right
        // of it and 2 above: a labelled button right of its place, above the message window, with
        // the cursor at its left end as at the places.
        if (id == 5) {
            const std::string words = texts.Words({0, "Delete", "削除"}, language);
            return Moved(
                {44, 14, Badge(44, 14, {200, 70, 70, 255}, words), Badge(44, 14, {120, 50, 50, 255}, words)},
                36, -6);
        }
        // An entry's plate in the setup's menus: its window stands 176 x 16 from 88 left and 24
        // above the plate's drawing position; the plate rims it. The entries' words are dark red, so
        // the plate is light parchment (its dim frame too) for them to read on it.
        if (id == 6)
            return Moved({184, 22, PlainPlate(184, 22, {245, 235, 205, 255}),
                          PlainPlate(184, 22, {205, 195, 170, 255})},
                         0, -16);
        // The composition icons: one to four players.
        if (id >= 7 && id <= 11) {
            static constexpr std::array<int, 5> kHumans = {1, 2, 3, 3, 4};
            static constexpr std::array<int, 5> kTotal = {1, 2, 3, 4, 4};
            return same(w, h, Party(w, h, kHumans[id - 7], kTotal[id - 7]));
        }
    }
    if (name == "INTROPI_02") {
        // Pad numbers, the computer mark, order numbers, the cursors.
        if (id >= 5 && id <= 8)
            return {20, 12, Badge(20, 12, {60, 90, 180, 255}, std::to_string(id - 4)),
                    Badge(20, 12, {40, 60, 120, 255}, std::to_string(id - 4))};
        if (id == 9) return same(24, 16, Badge(24, 16, {110, 110, 120, 255}, "CPU"));
        if (id >= 10 && id <= 13) {
            static constexpr std::array<Wording, 4> kOrder = {
                {{0, "1st", "1番"}, {0, "2nd", "2番"}, {0, "3rd", "3番"}, {0, "4th", "4番"}}};
            const std::string order = texts.Words(kOrder[id - 10], language);
            return same(20, 16, Badge(20, 16, Hue(static_cast<int>(id) - 10), order));
        }
        if (id == 14) return {40, 16, Pointer(40, 16, kGold), Pointer(40, 16, Dim(kGold))};
        if (id == 15) return {16, 16, Pointer(16, 16, kGold), Pointer(16, 16, Dim(kGold))};
    }
    // The characters' faces (the player list, the character row).
    // The player list shows a player's character, the setup's row its positions in row order.
    if (name == "INTROPI_03" && id < kCharacters) return same(w, h, Face(w, h, kCast[id].look));
    if ((name == "CSFIX_00" || name == "CSFIX_01") && id < kCharacters) {
        // The row's faces stand 32 units apart, and the colour keys 24 units either side of the
        // face under the cursor and 2 below the faces' places: each face is drawn 14 units across,
        // 16 below its place, so that the keys stand above the gaps between the faces and the
        // advantage's effects, shown over the row's right part, end above the faces.
        constexpr int kFace = 14;
        return Moved(same(w, kFace, Face(w, kFace, AtRow(id).look)), 0, 16);
    }
    if (name.rfind("CSFIX_02_", 0) == 0) {
        // The large picture, placed at (48, 48) beside the comment and 128 units left of that while
        // the points are given: drawn 72 units tall with its middle 17 right of and 61 above its
        // place, it stands right of the comment's frame, below the player's plate and above the
        // advantage's effects and the row of faces, and in the points' place clear of their windows.
        constexpr int kWide = 36, kTall = 72;
        const Look& look = AtRow(static_cast<std::size_t>(name.back() - '0')).look;
        return Moved({kWide, kTall, Standing(kWide, kTall, look, 0), Standing(kWide, kTall, look, 4)}, 17,
                     -61);
    }
    if (name == "CSFIX_04" && id < kCharacters) {
        // The name label, placed at (-152, -76): it stands to the right of and below its place,
        // under the player's plate and above the comment frame.
        const Character& who = AtRow(id);
        const std::string words = texts.Words(who.name, language);
        return Moved({w, h, Badge(w, h, who.look.body, words), Badge(w, h, Dim(who.look.body), words)},
                     w / 2 - 3, 14);
    }
    if (name == "NEW_TITLE_00") {
        if (id == 0 || id == 2) // the step markers, dark and lit
            // Placed at layout (-54, 72 + 17 i): drawn just right of step label i, which the setup
            // writes at the screen's left edge from y 104 on, 51 pixels a label.
            return Moved(same(w, h,
                              [w, h, lit = id == 2](Canvas& c, int l, int t) {
                                  c.Disc(2 * l + w, 2 * t + h, h - 2, lit ? kGold : Rgba{70, 70, 90, 255});
                              }),
                         -109, -149);
        if (id == 8 || id == 9) {
            // The save list's up and down arrows, placed at layout (144, 48) and (144, 259): drawn
            // at the list's right end in the strips above and below its three windows (screen y 72
            // to 648), clear of the windows' texts, and they bounce within those strips.
            constexpr int kSize = 12;
            const bool down = id == 9;
            return Moved(same(kSize, kSize,
                              [down](Canvas& c, int l, int t) { c.Arrow(l, t, kSize, kSize, down, kWhite); }),
                         0, down ? -151 : -156);
        }
        // The rule settings' mark of a row's chosen word: the screen places it 8 units right of
        // the word's middle and 8 below (a wider word scales it across by 1.3).
        if (id == 10) return Moved(same(32, 16, Outline(32, 16, kGold, 1)), -8, -8);
        if (id == 11) {
            // The save list's Auto badge, placed 340 units right of and 36 below the autosave
            // window's layout position: drawn in the window's top margin above its language tag.
            const std::string words = texts.Words({0, "Auto", "オート"}, language);
            return Moved(same(30, 8, Badge(30, 8, {170, 60, 40, 255}, words)), -107, -151);
        }
        if (id == 1 || id == 3 || id == 12) return same(w, h, Outline(w, h, kGold, 1));
    }
    if (name == "NEW_TITLE_01") {
        if (id == 0) return same(w, h, Outline(w, h, kGold, 1));
        // The online setup's frame round its "Online" caption (written at (10, 33)): from its place
        // at layout (-54, 48) to the screen's top-left corner, clear of the message window.
        if (id == 1) return Moved(same(70, 14, Outline(70, 14, kGold, 1)), -121, -151);
        // The compositions with guests at the host's machine: players, then the guests in white.
        if (id >= 3 && id <= 5) {
            static constexpr std::array<int, 3> kHumans = {2, 2, 3};
            static constexpr std::array<int, 3> kTotal = {3, 4, 4};
            return same(w, h, Party(w, h, kHumans[id - 3], kTotal[id - 3], {240, 240, 245, 255}));
        }
        if (id == 6) return same(16, 16, Heart(16));
        if (id == 7) return same(16, 16, Padlock(16));
        // A computer seat's icon and a free seat's (the rooms tint the latter grey while its machine
        // is away).
        if (id == 9) return same(16, 16, RobotIcon(16));
        if (id == 10) return {16, 16, FreeSeatIcon(16), FreeSeatIcon(16)};
    }
    if (name == "NEW_TITLE_00" && (id == 6 || id == 7)) {
        // The treasure detail's stepping arrows, placed at layout (-16, 124) and (320, 124): drawn
        // at the screen's left and right edges, half-way down.
        const bool right = id == 7;
        return Moved({16, 24, SideArrow(16, 24, right, kGold), SideArrow(16, 24, right, Dim(kGold))},
                     right ? -127 : -177, -134);
    }
    if (name == "NEW_TITLE_01" && (id == 11 || id == 12)) {
        // The play records' online label: a plug (offline) or a globe (online) just left of the
        // label's window (which is drawn over the objects), from its place at layout (-102, -84).
        return Moved(same(20, 8, OnlineBadge(20, 8, id == 12)), -72, -26);
    }
    if (name == "NEW_TITLE_01" && id == 13) {
        // The Switch hint's accent: a bar under the word, from its place beside the hint window.
        return Moved({30, 2, PlainPlate(30, 2, kGold), PlainPlate(30, 2, Dim(kGold))}, -134, -147);
    }
    if (name == "NEW_TITLE_02" && id <= 1) // the treasure detail's two ornaments
        return same(8, 8, Star(8, kGold));
    if (name == "NEW_TITLE_03" && id == 1) // the unknown-treasure mark beside the name (not Japanese)
        return Moved(same(16, 16, QuestionBadge(16)), 55, -5);
    if (name == "INTROPI_04") {
        // The treasure detail's decorations, by where the detail view places them.
        if (id == 0) return Moved(same(20, 20, Seal(20)), -57, -55); // obtained, by the picture
        if (id >= 1 && id <= 5)                                      // the category's gem
            return same(12, 12, Gem(12, Hue(static_cast<int>(id) + 3)));
        if (id == 6) { // seen, not obtained
            const std::string words = texts.Words({0, "Not obtained", "未入手"}, language);
            return same(60, 12, Badge(60, 12, {90, 90, 110, 255}, words));
        }
        if (id == 7) return Moved(same(108, 20, Outline(108, 20, kGold, 1)), 0, -3); // around the price
        if (id == 9) return Moved(same(16, 16, QuestionBadge(16)), 43, -2); // the unknown mark (Japanese)
    }
    if (name == "NEW_TITLE_03" && id == 0) {
        // The title menu's entries, one to a row of the cursor's steps: drawn at layout (0, 52), row
        // k centred at y 56 + 20k, where the cursor stands.
        return Moved(same(112, 64,
                          [&texts, &language](Canvas& c, int l, int t) {
                              for (std::size_t k = 0; k < kMenu.size(); ++k)
                                  CentredText(c, l, t + 2 + static_cast<int>(k) * 20, 112, 20,
                                              texts.Words(kMenu[k], language), kWhite);
                          }),
                     0, 24);
    }
    return plate(w, h, fill);
}

Sheet::Draw KeyMark(int w, int h) {
    return [w, h](Canvas& canvas, int l, int t) { canvas.Arrow(l, t, w, h, true, kWhite); };
}

// A gold outline of w x h wider than a sheet holds, as the bars of its edges; its centre stands
// (dx, dy) from the sprite's place. Returns its group.
std::uint32_t WideOutline(Sheet& s, int w, int h, int dx, int dy) {
    const auto bar = [](int bw, int bh) {
        return [bw, bh](Canvas& c, int l, int t) { c.Fill(l, t, bw, bh, kGold); };
    };
    const std::uint32_t half = s.AddPart(w / 2, 1, bar(w / 2, 1));
    const std::uint32_t side = s.AddPart(1, h, bar(1, h));
    const int l = dx - w / 2, t = dy - h / 2;
    return s.AddGroup({s.AddSprite(half, l, t), s.AddSprite(half, l + w - w / 2, t),
                       s.AddSprite(half, l, t + h - 1), s.AddSprite(half, l + w - w / 2, t + h - 1),
                       s.AddSprite(side, l, t), s.AddSprite(side, l + w - 1, t)});
}

Bytes SpriteSheet(const std::string& name, std::uint32_t sequences, int w, int h, int hue,
                  const GameTexts& texts, const Language& language) {
    Sheet s;
    for (std::uint32_t id = 0; id < sequences; ++id) {
        if (name == "CSFIX_03" && id <= 2) {
            // The character screen's frames. The row frame is placed at layout (0, 48), the faces
            // 36 below it (drawn 16 lower) and the colour buttons 24 units left and right of the
            // face under the cursor, 38 below: it hangs from its place round the whole row. The
            // comment frames are placed at (-152, -52), the comment's four lines 20 to 100 below
            // that: they hang from their place to the right, round the comment.
            const std::uint32_t frame =
                id == 0 ? WideOutline(s, 296, 60, 0, 30) : WideOutline(s, 200, 100, 97, 50);
            s.AddFrame(id, frame, 20);
            s.AddFrame(id, frame, 20);
            continue;
        }
        if (name == "CSFIX_00" && id == 8) {
            // The message window's key mark: a small arrow bobbing down.
            s.AddFrame(id, s.AddGroup({s.AddCentred(s.AddPart(16, 12, KeyMark(16, 12)))}), 16);
            s.AddFrame(id, s.AddGroup({s.AddCentred(s.AddPart(16, 12, KeyMark(16, 12)), 0, 3)}), 16);
            continue;
        }
        const Picture p = PictureOf(name, id, w, h, hue, texts, language);
        for (const Sheet::Draw& draw : {p.bright, p.dim})
            s.AddFrame(id, s.AddGroup({s.AddCentred(s.AddPart(p.w, p.h, draw), p.dx, p.dy)}), 20);
    }
    return s.Write();
}

// Treasure picture n (1-100), sequence 0: a framed panel with a gem and the treasure's number.
// The detail view places it at layout (0, -23), or (0, -8) for a treasure only seen: it stands on
// the left of the screen, clear of the name and description windows on the right.
Bytes TreasurePicture(int number) {
    constexpr int size = 64;
    Sheet s;
    const Rgba colour = Hue(number);
    const Sheet::Draw draw = [colour, number](Canvas& c, int l, int t) {
        c.Fill(l, t, size, size, {24, 24, 40, 255});
        c.Frame(l, t, size, size, kGold, 2);
        c.Disc(2 * l + size, 2 * t + 52, 34, Scaled(colour, 60));
        Gem(24, colour)(c, l + 20, t + 12);
        char label[8];
        std::snprintf(label, sizeof label, "%03d", number);
        CentredText(c, l + 4, t + 40, size - 8, 18, label, kWhite);
    };
    const std::uint32_t part = s.AddPart(size, size, draw);
    // The same picture in both frames: a treasure does not blink.
    for (int k = 0; k < 2; ++k)
        s.AddFrame(0, s.AddGroup({s.AddCentred(part, -87, 3)}), 30);
    return s.Write();
}

// A character's picture behind the character screen, drawn from the screen's point (160, 0) as it
// fades in: a faint figure in the character's colours on the screen's right, clear of the plates,
// labels and comment on the left and ending above the advantage's effects and the row of faces;
// the rest is see-through.
Bytes CharacterPicture(int character) {
    constexpr int w = 1000, h = 720;
    const Character& who = kCast[static_cast<std::size_t>(character)];
    const auto faint = [](Rgba c) { return Rgba{c.r, c.g, c.b, 96}; };
    const Look look{faint(who.look.body), faint(who.look.hair), faint(who.look.skin)};
    Canvas c(w, h);
    c.Fill(0, 0, w, h, kClear);
    c.Disc(2 * 860, 2 * 300, 260, faint(Scaled(who.look.body, 70)));
    Figure(c, 780, 60, 160, 420, look);
    return c.Image();
}

} // namespace TitleScreensLocal

MASU_DATAGEN(TitleScreens) {
    const std::string dir = "/Title/";
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    // Writes the file in the folder and, when it changes with the language, in every language
    // folder; make takes the language.
    const auto both = [&ctx, &dir](const std::string& file, bool perLanguage, const auto& make) {
        for (const DataGen::Language& language : DataGen::kLanguages) {
            ctx.Write(dir + language.folder + file, make(language));
            if (!perLanguage) return;
        }
    };

    both("INTROPI_00.mpd", false, [](const DataGen::Language&) { return TitleScreensLocal::TitleSky(); });
    both("INTROPI_01.mpd", true, [](const DataGen::Language&) { return TitleScreensLocal::Patterns(0); });
    both("INTROPI_02.mpd", false, [](const DataGen::Language&) { return TitleScreensLocal::Backdrop(2); });
    both("INTROPI_03.mpd", false, [](const DataGen::Language&) { return TitleScreensLocal::TitleFront(); });
    both("INTROPI_04.mpd", true, [](const DataGen::Language&) { return TitleScreensLocal::Patterns(4); });
    both("CREDIT.mpd", true, [&texts](const DataGen::Language& language) {
        return TitleScreensLocal::StaffRoll(texts, language);
    });

    struct SheetFile {
        std::string name;
        bool perLanguage;
        std::uint32_t sequences;
        int w, h;
    };
    std::vector<SheetFile> sheets = {{"INTROPI_00", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"INTROPI_01", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"INTROPI_02", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"INTROPI_03", false, TitleScreensLocal::kSequences, 80, 16},
                                     {"INTROPI_04", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"CSFIX_00", false, TitleScreensLocal::kSequences, 80, 16},
                                     {"CSFIX_01", false, TitleScreensLocal::kSequences, 80, 16},
                                     {"CSFIX_03", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"CSFIX_04", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"NEW_TITLE_00", true, TitleScreensLocal::kSequences, 80, 16},
                                     {"NEW_TITLE_01", false, TitleScreensLocal::kSequences, 80, 16},
                                     {"NEW_TITLE_02", false, TitleScreensLocal::kSequences, 80, 16},
                                     {"NEW_TITLE_03", true, TitleScreensLocal::kSequences, 80, 16}};
    for (int n = 0; n < 8; ++n)
        sheets.push_back({"CSFIX_02_" + std::to_string(n), false, 4, 96, 128});
    char name[16];
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const SheetFile& f = sheets[k];
        const int hue = static_cast<int>(k);
        both(f.name + ".spranm", f.perLanguage, [&f, hue, &texts](const DataGen::Language& language) {
            return TitleScreensLocal::SpriteSheet(f.name, f.sequences, f.w, f.h, hue, texts, language);
        });
    }

    // The treasure pictures: every language reads them from the data folder, but for the copies
    // in "en" (95-98) and in "zh_Hans" and "zh_Hant" (36 and 95-98).
    for (int number = 1; number <= 100; ++number) {
        std::snprintf(name, sizeof name, "TRS%03d_00", number);
        const DataGen::Bytes picture = TitleScreensLocal::TreasurePicture(number);
        ctx.Write(dir + name + ".spranm", picture);
        const bool late = number >= 95 && number <= 98;
        if (late) ctx.Write(dir + "en/" + name + ".spranm", picture);
        if (late || number == 36)
            for (const char* folder : {"zh_Hans/", "zh_Hant/"})
                ctx.Write(dir + folder + name + ".spranm", picture);
    }

    // The character pictures by picture kind (the character): kind 0 "CSTIM1_00", 1 "CSTIM1_01",
    // 2 "CSTIM2_00", 3 "CSTIM1_02", 4 "CSTIM2_01", 5 "CSTIM1_03", 6 "CSTIM2_02", 7 "CSTIM2_03".
    constexpr std::array<int, 8> kCharacterOf = {0, 1, 3, 5, 2, 4, 6, 7}; // CSTIM1_00 .. 03, CSTIM2_00 .. 03
    for (int set = 1; set <= 2; ++set)
        for (int n = 0; n < 4; ++n) {
            std::snprintf(name, sizeof name, "CSTIM%d_%02d", set, n);
            ctx.Write(dir + name + ".tex", TitleScreensLocal::CharacterPicture(
                                               kCharacterOf[static_cast<std::size_t>((set - 1) * 4 + n)]));
        }
}
