// The village screen's sprites under "/Shop/VILLAGE/" and the village visitors under "/Field/Npc/":
// - "M_O_06A.spranm" (H): the village chief, sequences 0-8 (idle, talk, blink, the other poses, the
//   defeated picture 5 and the idle extra 8);
// - "M_O_06B.spranm" (H, and a copy in each language folder): sequence 0 the menu cursor, 4-6 the
//   name plates of a village, a town and a city;
// - "M_O_07A.spranm" (H): the town mayor, sequences 0-7; "M_O_08A.spranm" (H): the city mayor, 0-6;
// - "M_O_06C.spranm" (icon backs) and "M_O_06D.spranm" (icon fronts with their words, in each
//   language folder): the other-village menu's raid, item and leave icons, sequences 1-3;
// - "NPC_02_00.spranm" (H): the two children, 0-2 the sister and 3-4 her brother; "NPC_03_00" to "NPC_06_00"
// (H): the four girls,
//   0-3; "NPC_07_00.spranm" (H): the granddaughter, 0-1.
// Every sequence is a finite list of frames; the scene chooses whether it loops.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace VillageScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kPaper{240, 225, 190, 255};

// A townsperson of sequences 0 .. sequences - 1, three frames per sequence.
Bytes Figure(const Look& look, Trait trait, int sequences) {
    Sheet s;
    for (int n = 0; n < sequences; ++n)
        for (int f = 0; f < 3; ++f)
            s.AddPictureFrame(static_cast<std::uint32_t>(n), 48, 64, Townsperson(look, trait, n, f), 6);
    return s.Write();
}

// The two children of the parcel request, a sister and her younger brother, shorter than the grown
// villagers: the scene shows the sister's sequences 0-2 as its speaker and the brother's 3 and 4 as
// a second sprite at the same place, so she stands left of that place and he right of it, each on
// the grown figures' ground line.
Sheet::Draw Child(const Look& look, int height, int frame) {
    return [look, height, frame](Canvas& c, int l, int t) {
        const int w = height * 3 / 4;
        Figure(c, l + (48 - w) / 2, t + 62 - height + (frame == 1 ? 1 : 0), w, height, look, 0, frame == 1);
    };
}

Bytes Children(const Look& sister, const Look& brother) {
    Sheet s;
    for (std::uint32_t n = 0; n < 5; ++n) {
        const bool her = n < 3;
        for (int f = 0; f < 3; ++f)
            s.AddFrame(
                n,
                s.AddGroup({s.AddCentred(s.AddPart(48, 64, Child(her ? sister : brother, her ? 44 : 38, f)),
                                         her ? -13 : 13)}),
                6);
    }
    return s.Write();
}

constexpr std::array<Wording, 3> kPlateWords{
    {{4544, "Village", "村"}, {4545, "Town", "町"}, {4546, "City", "都"}}};

// The name plates of a village, a town and a city. The scene draws plate k at layout (0, -94), a
// town's 5 and a city's 7 higher, and writes the village's name (light text, its letters from
// screen y 80 to 112) under their middle; so each plate is a board of dark wood that stands at the
// same place at every level, layout -48 to 48 across and -104 to -80 down (screen y 48 to 120),
// with a crest rising from its middle that bears the level word above the name: taller, wider and
// trimmed in brass for a town, in gold with studs for a city. The crest stays clear of the place
// caption at the screen's top left (to screen x 544).
struct PlateShape {
    int drawnAt; // the layout y the scene draws the plate at
    int crest, crestWidth;
    Rgba trim;
};
constexpr int kBoardLeft = -48, kBoardTop = -104, kBoardWidth = 96, kBoardHeight = 24, kWordBelowTop = 7;
constexpr Rgba kPlateWood{96, 64, 40, 255}, kPlateEdge{20, 20, 28, 255}, kPlateWord{250, 235, 190, 255};
constexpr std::array<PlateShape, 3> kPlateShapes{
    {{-94, 8, 48, kPlateEdge}, {-99, 12, 56, {200, 160, 70, 255}}, {-101, 14, 64, {240, 200, 60, 255}}}};

Sheet::Draw Plate(std::string word, const PlateShape& shape) {
    return [word = std::move(word), shape](Canvas& c, int l, int t) {
        const int board = t + shape.crest, x = l + (kBoardWidth - shape.crestWidth) / 2, w = shape.crestWidth;
        const bool trimmed = shape.trim.r != kPlateEdge.r;
        c.Fill(l, board, kBoardWidth, kBoardHeight, kPlateEdge);
        c.Fill(l + 1, board + 1, kBoardWidth - 2, kBoardHeight - 2, kPlateWood);
        c.Fill(x, t, w, shape.crest + 1, kPlateEdge);
        c.Fill(x + 1, t + 1, w - 2, shape.crest + 1, trimmed ? shape.trim : kPlateWood);
        c.Fill(x + 2, t + 2, w - 4, shape.crest + 1, kPlateWood);
        if (trimmed) { // the board's top edge trimmed beside the crest, and its lower edge
            c.Fill(l + 1, board + 1, x - l - 1, 1, shape.trim);
            c.Fill(x + w, board + 1, l + kBoardWidth - 1 - x - w, 1, shape.trim);
            c.Fill(l + 1, board + kBoardHeight - 2, kBoardWidth - 2, 1, shape.trim);
        }
        if (shape.crest >= 14) // a city's crest: studs at its top corners
            for (const int sx : {x + 3, x + w - 5})
                c.Fill(sx, t + 3, 2, 2, shape.trim);
        CentredText(c, x + 5, t + 2, w - 10, shape.crest + kWordBelowTop - 2, word, kPlateWord);
    };
}

Bytes Plates(const GameTexts& texts, const Language& language) {
    Sheet s;
    s.AddPictureFrame(0, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "v"), 30);
    for (std::uint32_t k = 0; k < kPlateWords.size(); ++k) {
        const PlateShape& shape = kPlateShapes[k];
        const std::uint32_t part = s.AddPart(kBoardWidth, kBoardHeight + shape.crest,
                                             Plate(texts.Words(kPlateWords[k], language), shape));
        const std::uint32_t sprite = s.AddSprite(part, kBoardLeft, kBoardTop - shape.crest - shape.drawnAt);
        s.AddFrame(4 + k, s.AddGroup({sprite}), 30);
    }
    return s.Write();
}

constexpr std::array<Wording, 3> kIconWords{{{0, "Raid", "襲う"}, {0, "Item", "道具"}, {0, "Leave", "出る"}}};

Bytes Icons(const GameTexts* texts, const Language& language) {
    Sheet s;
    for (std::uint32_t k = 0; k < kIconWords.size(); ++k) {
        const std::string words = texts ? texts->Words(kIconWords[k], language) : std::string();
        s.AddPictureFrame(1 + k, 56, 40,
                          Badge(56, 40, texts ? kPaper : Hue(static_cast<int>(k)), words, kPanelLetters), 30);
    }
    return s.Write();
}

} // namespace VillageScenesLocal

MASU_DATAGEN(VillageScenes) {
    using DataGen::EventArt::Look;
    using DataGen::EventArt::Trait;
    // The chief, the mayors and the visitors each in their own colours.
    const Look kChief{{120, 150, 70, 255}, {235, 235, 235, 255}},
        kTownMayor{{50, 90, 170, 255}, {60, 40, 30, 255}}, kCityMayor{{150, 40, 50, 255}, {30, 30, 35, 255}},
        kSister{{230, 160, 40, 255}, {100, 60, 30, 255}}, kBrother{{70, 150, 210, 255}, {60, 40, 30, 255}},
        kGranddaughter{{240, 150, 180, 255}, {200, 160, 60, 255}};
    const std::array<Look, 4> kGirls{
        Look{{60, 170, 180, 255}, {40, 30, 25, 255}}, Look{{200, 90, 160, 255}, {160, 80, 40, 255}},
        Look{{240, 200, 70, 255}, {90, 50, 30, 255}}, Look{{130, 100, 200, 255}, {30, 30, 40, 255}}};
    const std::string dir = "/Shop/VILLAGE/";
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const bool high : {false, true}) {
        const std::string h = high ? "H_" : "";
        ctx.Write(dir + h + "M_O_06A.spranm", VillageScenesLocal::Figure(kChief, Trait::Beard, 9));
        ctx.Write(dir + h + "M_O_07A.spranm", VillageScenesLocal::Figure(kTownMayor, Trait::Tie, 8));
        ctx.Write(dir + h + "M_O_08A.spranm", VillageScenesLocal::Figure(kCityMayor, Trait::TallHat, 7));
        for (const DataGen::Language& language : DataGen::kLanguages)
            ctx.Write(dir + language.folder + h + "M_O_06B.spranm",
                      VillageScenesLocal::Plates(texts, language));
        const std::string npc = std::string("/Field/Npc/") + h;
        ctx.Write(npc + "NPC_02_00.spranm", VillageScenesLocal::Children(kSister, kBrother));
        for (int girl = 3; girl <= 6; ++girl) {
            char name[32];
            std::snprintf(name, sizeof name, "NPC_0%d_00.spranm", girl);
            ctx.Write(npc + name,
                      VillageScenesLocal::Figure(kGirls[std::size_t(girl - 3)], Trait::Ribbon, 4));
        }
        ctx.Write(npc + "NPC_07_00.spranm", VillageScenesLocal::Figure(kGranddaughter, Trait::Ribbon, 2));
    }
    ctx.Write(dir + "M_O_06C.spranm", VillageScenesLocal::Icons(nullptr, DataGen::kLanguages[0]));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "M_O_06D.spranm", VillageScenesLocal::Icons(&texts, language));
}
