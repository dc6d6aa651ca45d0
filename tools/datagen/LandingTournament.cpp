// The castle tournament's files: the steward's room "EVSHEEP_00.mpd" and the steward's sheet
// "EVSHEEP_00.spranm" (0 waiting, 1 speaking) in EVSHEEP, the opening picture "EVSHEEP_01.spranm"
// (0, the tournament's name in each language folder), and the moderator's sheet "N_O_11.spranm" in
// EV41PI (0 speaking, 1-3 three confetti pieces, 4 waiting), each with its "H_" variant. Every
// picture is labelled with its name and sequence number.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <string>

namespace LandingTournamentLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kLivery{60, 80, 160, 255};
constexpr Rgba kCap{200, 170, 60, 255};
constexpr Rgba kJacket{190, 40, 50, 255};
constexpr Rgba kHair{60, 40, 30, 255};
constexpr int kFigureW = 64, kFigureH = 112;
constexpr int kPictureW = 160, kPictureH = 96;
constexpr int kPieceSize = 6;

Sheet::Draw Person(const std::string& label, const Look& look, bool mouthOpen) {
    return [label, look, mouthOpen](Canvas& c, int l, int t) {
        Figure(c, l, t, kFigureW, kFigureH, look, 0, mouthOpen);
        CentredText(c, l + 2, t + 60, kFigureW - 4, 14, label, kWhite);
    };
}

// The steward in the castle's livery: 0 waiting, 1 speaking.
Bytes StewardSheet() {
    Sheet s;
    s.AddPictureFrame(0, kFigureW, kFigureH, Person("Steward 0", {kLivery, kCap}, false), 60);
    s.AddPictureFrame(1, kFigureW, kFigureH, Person("Steward 1", {kLivery, kCap}, true), 8);
    s.AddPictureFrame(1, kFigureW, kFigureH, Person("Steward 1", {kLivery, kCap}, false), 8);
    return s.Write();
}

// The moderator: 0 speaking, 1-3 confetti pieces, 4 waiting.
Bytes ModeratorSheet() {
    Sheet s;
    s.AddPictureFrame(0, kFigureW, kFigureH, Person("Moderator 0", {kJacket, kHair}, true), 8);
    s.AddPictureFrame(0, kFigureW, kFigureH, Person("Moderator 0", {kJacket, kHair}, false), 8);
    const Rgba pieces[3] = {{240, 80, 80, 255}, {250, 220, 60, 255}, {80, 160, 240, 255}};
    for (int n = 0; n < 3; ++n)
        s.AddPictureFrame(std::uint32_t(1 + n), kPieceSize, kPieceSize, Badge(kPieceSize, kPieceSize, pieces[n], ""),
                          60);
    s.AddPictureFrame(4, kFigureW, kFigureH, Person("Moderator 4", {kJacket, kHair}, false), 60);
    return s.Write();
}

// The opening picture: the tournament's name on a banner.
Bytes OpeningSheet(const std::string& name) {
    Sheet s;
    s.AddPictureFrame(0, kPictureW, kPictureH, [name](Canvas& c, int l, int t) {
        Plate(c, l, t, kPictureW, kPictureH, {120, 30, 40, 230});
        c.Frame(l + 2, t + 2, kPictureW - 4, kPictureH - 4, kCap, 2);
        CentredText(c, l, t + 20, kPictureW, 24, name, kWhite);
        CentredText(c, l, t + 60, kPictureW, 14, "Tournament 0", kWhite);
    }, 60);
    return s.Write();
}

// The steward's room: a castle hall under a plate with its name.
Bytes Room(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(c, w, h, h * 2 / 3, {150, 140, 170, 255}, {110, 80, 60, 255}, Landmark::Castle);
    Plate(c, w / 2 - 6 * cell, h / 10, 12 * cell, 2 * cell, {40, 30, 30, 200});
    CentredText(c, w / 2 - 6 * cell, h / 10, 12 * cell, 2 * cell, "Castle hall", kWhite);
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), cell, g.convertInfo);
}

} // namespace LandingTournamentLocal

MASU_DATAGEN(LandingTournament) {
    using namespace LandingTournamentLocal;
    const GameTexts& texts = GameTexts::Load(ctx.sourceDir);
    const std::string sheep = "/Event/EVSHEEP/";
    ctx.Write(sheep + "EVSHEEP_00.mpd", Room(false));
    ctx.Write(sheep + "H_EVSHEEP_00.mpd", Room(true));
    const Bytes steward = StewardSheet();
    ctx.Write(sheep + "EVSHEEP_00.spranm", steward);
    ctx.Write(sheep + "H_EVSHEEP_00.spranm", steward);
    for (const Language& language : kLanguages) {
        const Bytes opening = OpeningSheet(texts.Words({0, "Castle Tournament", "城の武闘会"}, language));
        for (const char* prefix : {"", "H_"})
            ctx.Write(sheep + language.folder + prefix + "EVSHEEP_01.spranm", opening);
    }
    const Bytes moderator = ModeratorSheet();
    ctx.Write("/Event/EV/EV41PI/N_O_11.spranm", moderator);
    ctx.Write("/Event/EV/EV41PI/H_N_O_11.spranm", moderator);
}
