// The village screen's sprites under "/Shop/VILLAGE/" and the village visitors under "/Field/Npc/":
// - "M_O_06A.spranm" (H): the village chief, sequences 0-8 (idle, talk, blink, the other poses, the
//   defeated picture 5 and the idle extra 8);
// - "M_O_06B.spranm" (H, and a copy in each language folder): sequence 0 the menu cursor, 4-6 the
//   name plates of a village, a town and a city;
// - "M_O_07A.spranm" (H): the town mayor, sequences 0-7; "M_O_08A.spranm" (H): the city mayor, 0-6;
// - "M_O_06C.spranm" (icon backs) and "M_O_06D.spranm" (icon fronts with their words, in each
//   language folder): the other-village menu's raid, item and leave icons, sequences 1-3;
// - "NPC_02_00.spranm" (H): the two children, 0-4; "NPC_03_00" to "NPC_06_00" (H): the four girls,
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

constexpr std::array<Wording, 3> kPlateWords{
    {{4544, "Village", "村"}, {4545, "Town", "町"}, {4546, "City", "都"}}};

// A name plate: dark wood with the level word along its top; the screen's name window writes the
// village's name (light text) on its lower half.
Sheet::Draw Plate(std::string word) {
    return [word = std::move(word)](Canvas& c, int l, int t) {
        c.Fill(l, t, 96, 20, {96, 64, 40, 255});
        c.Frame(l, t, 96, 20, {20, 20, 28, 255});
        CentredText(c, l + 2, t + 1, 92, 10, word, {250, 235, 190, 255});
    };
}

Bytes Plates(const GameTexts& texts, const Language& language) {
    Sheet s;
    s.AddPictureFrame(0, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "v"), 30);
    for (std::uint32_t k = 0; k < kPlateWords.size(); ++k)
        s.AddPictureFrame(4 + k, 96, 20, Plate(texts.Words(kPlateWords[k], language)), 30);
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
        kChildren{{230, 160, 40, 255}, {100, 60, 30, 255}},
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
        ctx.Write(npc + "NPC_02_00.spranm", VillageScenesLocal::Figure(kChildren, Trait::None, 5));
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
