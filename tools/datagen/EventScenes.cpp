// The files of the framed event scenes under "/Event/EV/":
// - "Frame/I_W_00.mpd": the event frame, a border around a see-through window;
// - "I_G.mpd", the framed picture, in the folders of events 1-4 (the seasons) and 34-48 but 37 (the
//   weekly world events; these also as "H_I_G.mpd", and events 45 and 48 in every language folder);
// - the season sheets "I_HARU.spranm", "I_NATU.spranm", "I_AKI.spranm", "I_FUYU.spranm" (sequences
//   0-2: the season's sign, then the small and the large drifting piece; summer's sequence 1 is
//   played once and ends, winter's sequence 2 is the flying sign);
// - "I_KAIHO.mpd" (the freed village) and "I_KAIHO.spranm" in EV11PI and each language folder
//   (0 shooting star, 1-3 confetti, 4 the swaying title, 5 a firework that ends, 6 the zooming
//   title, 7 the rising village sign);
// - the weekly world events' sheets ("I_UTURN.spranm" .. "I_BAGEN.spranm", sequences 0-4 each, 0-5
//   for the earthquake's "I_JISIN.spranm" and 0-7 for the tornado's "I_TAIFU.spranm", with "H_"
//   variants; event 45's also in every language folder);
// - the grifter "N_O_16.spranm" and "H_N_O_16.spranm" in EV29PI (0 standing, 1 blinking, both
//   played once; 2 talking).
// The pictures show their scenes: the seasons' landscapes, the freed village, the weekly events'
// places under the event's name; the pictures that every language shares carry English words.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <string>

namespace EventScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};

// Folders of event numbers 34-48 and their sprite files.
struct WorldEvent {
    const char* folder;
    const char* sheet;
    Wording name;
    Landmark landmark;
};
constexpr std::array<WorldEvent, 15> kWorldEvents = {{
    {"EV50PI", "I_UTURN", {0, "Homecoming", "Uターン"}, Landmark::Houses},
    {"EV51PI", "I_KASO", {0, "Emptying Towns", "過疎"}, Landmark::Houses},
    {"EV52PI", "I_RYOKO", {0, "Travel Season", "旅行"}, Landmark::Peaks},
    {"EV53PI", "I_JISIN", {0, "Earthquake", "地震"}, Landmark::Houses},
    {"EV54PI", "I_KAJI", {0, "Great Fire", "火事"}, Landmark::Houses},
    {"EV55PI", "I_EKI", {0, "Station Opening", "駅"}, Landmark::Hall},
    {"EV56PI", "I_SUTO", {0, "Strike", "スト"}, Landmark::Hall},
    {"EV57PI", "I_KAITO", {0, "Phantom Thief", "怪盗"}, Landmark::Tower},
    {"EV60PI", "I_HIDERI", {0, "Drought", "日照り"}, Landmark::None},
    {"EV61PI", "I_TAIFU", {0, "Typhoon", "台風"}, Landmark::Trees},
    {"EV62PI", "I_MATURI", {0, "Festival", "祭り"}, Landmark::Tent},
    {"EV63PI", "I_UNDO", {0, "Sports Day", "運動会"}, Landmark::Tent},
    {"EV64PI", "I_TOMIN", {0, "Long Sleep", "冬眠"}, Landmark::Trees},
    {"EV65PI", "I_KANPA", {0, "Cold Snap", "寒波"}, Landmark::Peaks},
    {"EV66PI", "I_BAGEN", {0, "Bargain Sale", "バーゲン"}, Landmark::Hall},
}};

// The seasons of events 1-4: their folders, sheets, names and colours.
struct Season {
    const char* folder;
    const char* sheet;
    Wording name;
    Rgba sky, ground;
};
constexpr std::array<Season, 4> kSeasons = {{
    {"EV00PI", "I_HARU", {0, "Spring", "春"}, {170, 210, 245, 255}, {120, 190, 90, 255}},
    {"EV01PI", "I_NATU", {0, "Summer", "夏"}, {90, 170, 235, 255}, {60, 160, 60, 255}},
    {"EV02PI", "I_AKI", {0, "Autumn", "秋"}, {220, 180, 130, 255}, {190, 130, 60, 255}},
    {"EV03PI", "I_FUYU", {0, "Winter", "冬"}, {190, 200, 220, 255}, {235, 240, 250, 255}},
}};

// The frame and the framed pictures repeat in both directions. The scenes show the frame from
// layout (0, 0), its window at screen pixels (208, 48) to (1072, 672), and the picture from layout
// (16, 0), 96 screen pixels further left; both drawn as the screen shows them.
constexpr int kPictureShift = 37; // picture pixels, 112 on the screen

Bytes Frame() {
    const SceneGrid g = SceneBackgroundGrid(false);
    const int w = g.ShownWidth(), h = g.ShownHeight();
    constexpr int left = 69, top = 16, right = 357, bottom = 224; // the window
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {90, 60, 40, 255});
    c.Fill(left, top, right - left, bottom - top, {0, 0, 0, 0});
    c.Frame(left - 2, top - 2, right - left + 4, bottom - top + 4, {230, 200, 120, 255}, 2);
    for (int k = 0; k < 4; ++k) // rivets at the corners
        c.Disc(2 * ((k % 2) ? right + 6 : left - 6), 2 * ((k / 2) ? bottom + 6 : top - 6), 6,
               {230, 200, 120, 255});
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), g.cell, g.convertInfo);
}

// A framed picture: a landscape under a plate with the place or event name, in the classic grid
// or the high-definition one.
Bytes Picture(const std::string& label, Rgba sky, Rgba ground, Landmark landmark, bool high = false) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(c, w, h, h * 2 / 3, sky, ground, landmark);
    Plate(c, w / 2 - 6 * cell, h / 10, 12 * cell, 2 * cell, {40, 30, 30, 200});
    CentredText(c, w / 2 - 6 * cell, h / 10, 12 * cell, 2 * cell, label, kWhite);
    const int shift = high ? 3 * kPictureShift + 1 : kPictureShift;
    return PictureBackground(WrappedScene(c, g, shift, 0), cell, g.convertInfo);
}

// The freed village: houses under the name.
Bytes VillagePicture(const std::string& label) {
    return Picture(label, {120, 170, 230, 255}, {90, 150, 70, 255}, Landmark::Houses);
}

// A sequence of frames of one picture each, every frame shown for time ticks.
void Sequence(Sheet& sheet, std::uint32_t sequence, const std::vector<Sheet::Draw>& frames, int w, int h,
              std::uint32_t time) {
    for (const Sheet::Draw& draw : frames)
        sheet.AddPictureFrame(sequence, w, h, draw, time);
}

Sheet::Draw Petal(int size, Rgba colour) {
    return [size, colour](Canvas& c, int l, int t) {
        c.Disc(2 * l + size, 2 * t + size, size - 1, colour);
        c.Put(l + size / 2, t + size / 2, {255, 255, 255, 255});
    };
}

Sheet::Draw Ring(int size, Rgba colour) {
    return [size, colour](Canvas& c, int l, int t) {
        c.Disc(2 * l + size, 2 * t + size, size - 1, colour);
        c.Disc(2 * l + size, 2 * t + size, size - 5, {0, 0, 0, 0});
    };
}

// The season's sign: a round plate with the season's emblem (a blossom, the sun, a leaf, a flake).
Sheet::Draw Emblem(int season, Rgba sign, bool lit) {
    return [season, sign, lit](Canvas& c, int l, int t) {
        const Rgba back = lit ? sign : Scaled(sign, 80);
        c.Disc(2 * l + 72, 2 * t + 40, 38, back);
        const int cx = l + 36, cy = t + 20;
        const Rgba ink{255, 255, 255, 255};
        switch (season) {
        case 0:
            for (int k = 0; k < 5; ++k) {
                static constexpr std::array<int, 10> kPetal = {0, -7, 7, -2, 4, 6, -4, 6, -7, -2};
                c.Disc(2 * (cx + kPetal[2 * k]), 2 * (cy + kPetal[2 * k + 1]), 8, ink);
            }
            c.Disc(2 * cx, 2 * cy, 5, {240, 200, 60, 255});
            break;
        case 1:
            for (int k = -10; k <= 10; k += 5) {
                c.Fill(cx + k, cy - 13, 2, 26, {255, 230, 90, 255});
                c.Fill(cx - 13, cy + k, 26, 2, {255, 230, 90, 255});
            }
            c.Disc(2 * cx, 2 * cy, 16, {255, 210, 60, 255});
            break;
        case 2:
            c.Disc(2 * cx, 2 * cy, 22, {230, 110, 40, 255});
            c.Fill(cx - 1, cy - 10, 2, 22, {120, 60, 30, 255});
            break;
        default:
            c.Fill(cx - 12, cy - 1, 24, 3, ink);
            c.Fill(cx - 1, cy - 12, 3, 24, ink);
            for (int k = -8; k <= 8; ++k) {
                c.Fill(cx + k, cy + k, 2, 2, ink);
                c.Fill(cx + k, cy - k, 2, 2, ink);
            }
            break;
        }
    };
}

// A sleigh: a curled runner under a box seat.
Sheet::Draw Sleigh(Rgba colour, int lift) {
    return [colour, lift](Canvas& c, int l, int t) {
        c.Fill(l + 10, t + 6 - lift, 36, 10, colour);
        c.Fill(l + 4, t + 18 - lift, 48, 2, {90, 60, 30, 255});
        c.Fill(l + 50, t + 12 - lift, 2, 8, {90, 60, 30, 255});
        c.Fill(l + 14, t + 16 - lift, 2, 2, {90, 60, 30, 255});
        c.Fill(l + 40, t + 16 - lift, 2, 2, {90, 60, 30, 255});
    };
}

Bytes SeasonSheet(int season, Rgba sign, Rgba small, Rgba large, bool summer, bool winter) {
    Sheet s;
    Sequence(s, 0, {Emblem(season, sign, true), Emblem(season, sign, false)}, 72, 40, 20);
    if (summer) {
        // Made again at random and removed when it ends: a ripple that widens four times.
        Sequence(s, 1, {Ring(12, small), Ring(20, small), Ring(28, small), Ring(36, small)}, 36, 36, 6);
    } else {
        Sequence(s, 1, {Petal(6, small), Petal(8, small)}, 8, 8, 12);
    }
    if (winter) {
        Sequence(s, 2, {Sleigh(large, 0), Sleigh(large, 2)}, 56, 24, 10);
    } else {
        Sequence(s, 2, {Petal(10, large), Petal(12, large)}, 12, 12, 12);
    }
    return s.Write();
}

Sheet::Draw Star(Rgba colour) {
    return [colour](Canvas& c, int l, int t) {
        c.Fill(l + 5, t, 2, 12, colour);
        c.Fill(l, t + 5, 12, 2, colour);
        c.Disc(2 * l + 12, 2 * t + 12, 4, kWhite);
    };
}

Bytes Kaiho(const GameTexts& texts, const Language& language) {
    Sheet s;
    Sequence(s, 0, {Star({255, 230, 80, 255}), Star({255, 255, 200, 255})}, 12, 12, 4);
    const std::array<Rgba, 3> confetti = {Rgba{240, 80, 80, 255}, Rgba{80, 200, 90, 255},
                                          Rgba{90, 120, 240, 255}};
    for (std::uint32_t k = 0; k < 3; ++k) {
        const Rgba colour = confetti[k];
        Sequence(s, 1 + k,
                 {[colour](Canvas& c, int l, int t) { c.Fill(l, t + 2, 8, 4, colour); },
                  [colour](Canvas& c, int l, int t) { c.Fill(l + 2, t, 4, 8, colour); }},
                 8, 8, 8);
    }
    const std::string title = texts.Words({0, "Village Freed!", "村を解放！"}, language);
    Sequence(s, 4, {Badge(160, 32, {200, 60, 60, 255}, title)}, 160, 32, 30);
    // The firework bursts in five steps and ends.
    Sequence(s, 5,
             {Ring(12, {255, 200, 80, 255}), Ring(24, {255, 160, 60, 255}), Ring(36, {255, 120, 60, 255}),
              Ring(48, {240, 90, 120, 255}), Ring(56, {200, 80, 200, 255})},
             56, 56, 5);
    Sequence(s, 6, {Badge(160, 32, {220, 90, 60, 255}, title)}, 160, 32, 30);
    Sequence(s, 7, {Badge(96, 40, {90, 150, 70, 255}, texts.Words({0, "Village", "村"}, language))}, 96, 40,
             30);
    return s.Write();
}

// The sequences of a weekly event's sheet: five, more for the events that play more pieces.
std::uint32_t WorldSheetSequences(int eventNo) {
    if (eventNo == 37) return 6;
    if (eventNo == 43) return 8;
    return 5;
}

// The weekly event's pieces: sequence q a star of its own colour that turns.
Bytes WorldSheet(int hue, std::uint32_t sequences) {
    Sheet s;
    for (std::uint32_t q = 0; q < sequences; ++q) {
        const Rgba colour = Hue(hue + static_cast<int>(q));
        Sequence(s, q,
                 {[colour](Canvas& c, int l, int t) {
                      c.Fill(l + 40, t + 4, 16, 24, colour);
                      c.Fill(l + 36, t + 10, 24, 12, colour);
                  },
                  [colour](Canvas& c, int l, int t) {
                      c.Fill(l + 36, t + 8, 24, 16, colour);
                      c.Fill(l + 42, t + 2, 12, 28, colour);
                  }},
                 96, 32, 16);
    }
    return s.Write();
}

// The grifter: a hooded figure with its name high on its robe (its hem stands behind the message
// window).
Sheet::Draw Grifter(bool eyesShut, bool mouthOpen) {
    return [eyesShut, mouthOpen](Canvas& c, int l, int t) {
        c.Fill(l + 12, t + 36, 40, 60, {90, 50, 130, 255});
        c.Disc(2 * l + 64, 2 * t + 40, 36, {230, 200, 170, 255});
        c.Arrow(l + 10, t, 44, 18, false, {90, 50, 130, 255});
        const int eye = eyesShut ? 1 : 4;
        c.Fill(l + 24, t + 16, 4, eye, kInk);
        c.Fill(l + 36, t + 16, 4, eye, kInk);
        c.Fill(l + 26, t + 28, 12, mouthOpen ? 5 : 2, kInk);
        CentredText(c, l + 12, t + 38, 40, 10, "Grifter", kWhite);
    };
}

Bytes GrifterSheet() {
    Sheet s;
    Sequence(s, 0, {Grifter(false, false), Grifter(false, false)}, 64, 96, 20);
    Sequence(s, 1, {Grifter(true, false), Grifter(false, false)}, 64, 96, 6);
    Sequence(s, 2, {Grifter(false, true), Grifter(false, false)}, 64, 96, 8);
    return s.Write();
}

} // namespace EventScenesLocal

MASU_DATAGEN(EventScenes) {
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    // The words of the pictures every language shares.
    const DataGen::Language& shared = DataGen::kLanguages[1];
    const std::string ev = "/Event/EV/";
    ctx.Write(ev + "Frame/I_W_00.mpd", EventScenesLocal::Frame());

    const std::array<DataGen::Rgba, 4> signs = {
        DataGen::Rgba{230, 120, 170, 255}, DataGen::Rgba{240, 190, 40, 255}, DataGen::Rgba{200, 90, 40, 255},
        DataGen::Rgba{120, 150, 210, 255}};
    const std::array<DataGen::Rgba, 4> small = {
        DataGen::Rgba{255, 190, 220, 255}, DataGen::Rgba{120, 200, 255, 255},
        DataGen::Rgba{230, 120, 40, 255}, DataGen::Rgba{240, 245, 255, 255}};
    const std::array<DataGen::Rgba, 4> large = {
        DataGen::Rgba{250, 160, 200, 255}, DataGen::Rgba{255, 255, 255, 255}, DataGen::Rgba{180, 60, 30, 255},
        DataGen::Rgba{170, 60, 50, 255}};
    for (std::size_t k = 0; k < EventScenesLocal::kSeasons.size(); ++k) {
        const EventScenesLocal::Season& season = EventScenesLocal::kSeasons[k];
        const std::string folder = ev + season.folder + "/";
        ctx.Write(folder + "I_G.mpd",
                  EventScenesLocal::Picture(texts.Words(season.name, shared), season.sky, season.ground,
                                            DataGen::EventArt::Landmark::Trees));
        ctx.Write(
            folder + season.sheet + ".spranm",
            EventScenesLocal::SeasonSheet(static_cast<int>(k), signs[k], small[k], large[k], k == 1, k == 3));
    }

    ctx.Write(ev + "EV11PI/I_KAIHO.mpd",
              EventScenesLocal::VillagePicture(texts.Words({0, "Freed Village", "解放された村"}, shared)));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(ev + "EV11PI/" + language.folder + "I_KAIHO.spranm",
                  EventScenesLocal::Kaiho(texts, language));

    for (std::size_t n = 0; n < EventScenesLocal::kWorldEvents.size(); ++n) {
        const EventScenesLocal::WorldEvent& e = EventScenesLocal::kWorldEvents[n];
        const int eventNo = 34 + static_cast<int>(n);
        const std::string folder = ev + e.folder + "/";
        // The events whose pictures carry words in every language folder.
        const bool localized = eventNo == 45 || eventNo == 48;
        for (const DataGen::Language& language : DataGen::kLanguages) {
            const std::string name = texts.Words(e.name, localized ? language : shared);
            const bool sheetLocalized = eventNo == 45 || language.folder[0] == 0;
            const DataGen::Rgba sky = DataGen::EventArt::Scaled(DataGen::EventArt::Hue(eventNo), 130),
                                ground = DataGen::EventArt::Scaled(DataGen::EventArt::Hue(eventNo + 3), 80);
            for (const char* prefix : {"", "H_"}) {
                if (eventNo != 37)
                    ctx.Write(folder + language.folder + prefix + "I_G.mpd",
                              EventScenesLocal::Picture(name, sky, ground, e.landmark, prefix[0] != 0));
                if (sheetLocalized)
                    ctx.Write(folder + language.folder + prefix + e.sheet + ".spranm",
                              EventScenesLocal::WorldSheet(eventNo,
                                                           EventScenesLocal::WorldSheetSequences(eventNo)));
            }
            if (!localized) break;
        }
    }

    const DataGen::Bytes grifter = EventScenesLocal::GrifterSheet();
    ctx.Write(ev + "EV29PI/N_O_16.spranm", grifter);
    ctx.Write(ev + "EV29PI/H_N_O_16.spranm", grifter);
}
