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
// - the weekly world events' sheets ("I_UTURN.spranm" .. "I_BAGEN.spranm", sequences 0-4 each, with
//   "H_" variants; event 45's also in every language folder);
// - the grifter "N_O_16.spranm" and "H_N_O_16.spranm" in EV29PI (0 standing, 1 blinking, both
//   played once; 2 talking).
// Every picture carries its name, so a wrong file is easy to spot.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <string>

namespace {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr int kCell = 16;

// Folders of event numbers 34-48 and their sprite files.
struct WorldEvent {
    const char* folder;
    const char* sheet;
};
constexpr std::array<WorldEvent, 15> kWorldEvents = {{
    {"EV50PI", "I_UTURN"},
    {"EV51PI", "I_KASO"},
    {"EV52PI", "I_RYOKO"},
    {"EV53PI", "I_JISIN"},
    {"EV54PI", "I_KAJI"},
    {"EV55PI", "I_EKI"},
    {"EV56PI", "I_SUTO"},
    {"EV57PI", "I_KAITO"},
    {"EV60PI", "I_HIDERI"},
    {"EV61PI", "I_TAIFU"},
    {"EV62PI", "I_MATURI"},
    {"EV63PI", "I_UNDO"},
    {"EV64PI", "I_TOMIN"},
    {"EV65PI", "I_KANPA"},
    {"EV66PI", "I_BAGEN"},
}};
constexpr std::array<const char*, 4> kLanguageTags = {"EN", "HANS", "HANT", "KO"};

Bytes Frame() {
    constexpr int kColumns = 20, kRows = 14;
    Canvas c(kColumns * kCell, kRows * kCell);
    c.Fill(0, 0, kColumns * kCell, kRows * kCell, {90, 60, 40, 255});
    c.Fill(kCell, kCell, (kColumns - 2) * kCell, (kRows - 2) * kCell, {0, 0, 0, 0});
    c.Frame(kCell - 2, kCell - 2, (kColumns - 2) * kCell + 4, (kRows - 2) * kCell + 4, {230, 200, 120, 255},
            2);
    Text(c, 4, 4, "I_W_00", 1, kWhite);
    return PictureBackground(c, kCell);
}

// A framed picture of 18 x 12 cells: a sky, a ground band and the label in large letters.
Bytes Picture(const std::string& label, Rgba hue, int scale = 1) {
    const int cell = kCell * scale, w = 18 * cell, h = 12 * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, hue);
    c.Fill(0, 8 * cell, w, 4 * cell,
           {static_cast<std::uint8_t>(hue.r / 2), static_cast<std::uint8_t>(hue.g / 2),
            static_cast<std::uint8_t>(hue.b / 2), 255});
    CentredText(c, 0, cell, w, 6 * cell, label, kWhite, 6 * scale);
    return PictureBackground(c, cell);
}

// The freed village: three houses under the label.
Bytes VillagePicture() {
    const int w = 18 * kCell, h = 12 * kCell;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, {120, 170, 230, 255});
    c.Fill(0, 8 * kCell, w, 4 * kCell, {90, 150, 70, 255});
    for (int k = 0; k < 3; ++k) {
        const int x = 40 + k * 80;
        c.Fill(x, 6 * kCell, 48, 2 * kCell + 8, {230, 210, 170, 255});
        c.Arrow(x - 8, 4 * kCell, 64, 2 * kCell, false, {180, 60, 50, 255});
        c.Fill(x + 18, 7 * kCell, 12, kCell + 8, {110, 70, 40, 255});
    }
    CentredText(c, 0, kCell, w, 3 * kCell, "KAIHO", kWhite, 5);
    return PictureBackground(c, kCell);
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

Bytes Season(const std::string& name, Rgba sign, Rgba small, Rgba large, bool summer, bool winter) {
    Sheet s;
    Sequence(s, 0, {Badge(72, 40, sign, name), Badge(72, 40, sign, name + "-")}, 72, 40, 20);
    if (summer) {
        // Made again at random and removed when it ends: a ripple that widens four times.
        Sequence(s, 1, {Ring(12, small), Ring(20, small), Ring(28, small), Ring(36, small)}, 36, 36, 6);
    } else {
        Sequence(s, 1, {Petal(6, small), Petal(8, small)}, 8, 8, 12);
    }
    if (winter) {
        Sequence(s, 2, {Badge(56, 24, large, "SLEIGH"), Badge(56, 24, large, "SLEIGH-")}, 56, 24, 10);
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

Bytes Kaiho(const std::string& tag) {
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
    const std::string title = tag.empty() ? "FREED!" : "FREED! " + tag;
    Sequence(s, 4, {Badge(160, 32, {200, 60, 60, 255}, title)}, 160, 32, 30);
    // The firework bursts in five steps and ends.
    Sequence(s, 5,
             {Ring(12, {255, 200, 80, 255}), Ring(24, {255, 160, 60, 255}), Ring(36, {255, 120, 60, 255}),
              Ring(48, {240, 90, 120, 255}), Ring(56, {200, 80, 200, 255})},
             56, 56, 5);
    Sequence(s, 6, {Badge(160, 32, {220, 90, 60, 255}, title)}, 160, 32, 30);
    Sequence(s, 7, {Badge(96, 40, {90, 150, 70, 255}, "VILLAGE")}, 96, 40, 30);
    return s.Write();
}

Bytes WorldSheet(const std::string& label, int hue) {
    Sheet s;
    for (std::uint32_t q = 0; q < 5; ++q) {
        const std::string name = label + " " + std::to_string(q);
        Sequence(s, q,
                 {Badge(96, 32, Hue(hue + static_cast<int>(q)), name),
                  Badge(96, 32, Hue(hue + static_cast<int>(q) + 1), name)},
                 96, 32, 16);
    }
    return s.Write();
}

// The grifter: a hooded figure with the pose's name on its robe.
Sheet::Draw Grifter(const char* pose, bool eyesShut, bool mouthOpen) {
    return [pose, eyesShut, mouthOpen](Canvas& c, int l, int t) {
        c.Fill(l + 12, t + 36, 40, 60, {90, 50, 130, 255});
        c.Disc(2 * l + 64, 2 * t + 40, 36, {230, 200, 170, 255});
        c.Arrow(l + 10, t, 44, 18, false, {90, 50, 130, 255});
        const int eye = eyesShut ? 1 : 4;
        c.Fill(l + 24, t + 16, 4, eye, kInk);
        c.Fill(l + 36, t + 16, 4, eye, kInk);
        c.Fill(l + 26, t + 28, 12, mouthOpen ? 5 : 2, kInk);
        CentredText(c, l + 12, t + 40, 40, 50, pose, kWhite, 2);
    };
}

Bytes GrifterSheet() {
    Sheet s;
    Sequence(s, 0, {Grifter("STAND", false, false), Grifter("STAND", false, false)}, 64, 96, 20);
    Sequence(s, 1, {Grifter("BLINK", true, false), Grifter("BLINK", false, false)}, 64, 96, 6);
    Sequence(s, 2, {Grifter("TALK", false, true), Grifter("TALK", false, false)}, 64, 96, 8);
    return s.Write();
}

} // namespace

MASU_DATAGEN(EventScenes) {
    const std::string ev = "/Event/EV/";
    ctx.Write(ev + "Frame/I_W_00.mpd", Frame());

    const std::array<const char*, 4> seasonFolders = {"EV00PI", "EV01PI", "EV02PI", "EV03PI"};
    const std::array<Rgba, 4> seasonHues = {Rgba{240, 170, 200, 255}, Rgba{90, 170, 230, 255},
                                            Rgba{210, 130, 60, 255}, Rgba{200, 210, 235, 255}};
    for (std::size_t k = 0; k < 4; ++k)
        ctx.Write(ev + seasonFolders[k] + "/I_G.mpd", Picture(seasonFolders[k], seasonHues[k]));
    ctx.Write(ev + "EV00PI/I_HARU.spranm",
              Season("HARU", {230, 120, 170, 255}, {255, 190, 220, 255}, {250, 160, 200, 255}, false, false));
    ctx.Write(ev + "EV01PI/I_NATU.spranm",
              Season("NATU", {240, 190, 40, 255}, {120, 200, 255, 255}, {255, 255, 255, 255}, true, false));
    ctx.Write(ev + "EV02PI/I_AKI.spranm",
              Season("AKI", {200, 90, 40, 255}, {230, 120, 40, 255}, {180, 60, 30, 255}, false, false));
    ctx.Write(ev + "EV03PI/I_FUYU.spranm",
              Season("FUYU", {120, 150, 210, 255}, {240, 245, 255, 255}, {170, 60, 50, 255}, false, true));

    ctx.Write(ev + "EV11PI/I_KAIHO.mpd", VillagePicture());
    ctx.Write(ev + "EV11PI/I_KAIHO.spranm", Kaiho(""));
    for (std::size_t k = 0; k < kLanguageFolders.size(); ++k)
        ctx.Write(ev + "EV11PI/" + kLanguageFolders[k] + "I_KAIHO.spranm", Kaiho(kLanguageTags[k]));

    for (std::size_t n = 0; n < kWorldEvents.size(); ++n) {
        const WorldEvent& e = kWorldEvents[n];
        const int eventNo = 34 + static_cast<int>(n);
        const std::string folder = ev + e.folder + "/";
        const std::string label = std::string(e.sheet).substr(2);
        // The language folders of the events whose pictures carry words.
        std::vector<std::pair<std::string, std::string>> places{{"", ""}};
        if (eventNo == 45 || eventNo == 48)
            for (std::size_t k = 0; k < kLanguageFolders.size(); ++k)
                places.emplace_back(kLanguageFolders[k], kLanguageTags[k]);
        for (const auto& [language, tag] : places) {
            const std::string picture = tag.empty() ? label : label + " " + tag;
            const bool sheetLocalized = eventNo == 45 || language.empty();
            for (const char* prefix : {"", "H_"}) {
                if (eventNo != 37)
                    ctx.Write(folder + language + prefix + "I_G.mpd",
                              Picture(picture, Hue(eventNo), prefix[0] ? 2 : 1));
                if (sheetLocalized)
                    ctx.Write(folder + language + prefix + e.sheet + ".spranm", WorldSheet(picture, eventNo));
            }
        }
    }

    const Bytes grifter = GrifterSheet();
    ctx.Write(ev + "EV29PI/N_O_16.spranm", grifter);
    ctx.Write(ev + "EV29PI/H_N_O_16.spranm", grifter);
}
