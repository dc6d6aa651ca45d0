// The item shop's scene files under "/Shop/ITEM/" and the new-treasure mark under "/Shop/NEW/":
// - "M_B_00.mpd" (the shop picture, with "H_" and language variants) and "I_B_WAKU.mpd" (the
//   frame, with its "H_" variant);
// - "M_O_00A.spranm" (H): the shopkeeper and the appraiser, sequences 0-13 (9 the companion);
// - "M_O_00B.spranm" (H, and a copy in each language folder): sequence 0 the panel cursor, 10 the
//   sign, 11-13 the fusion poses;
// - "M_O_00C.spranm" (panel backs) and "M_O_00D.spranm" (panel fronts with their words, in each
//   language folder): panel pictures 0-9;
// - "/Shop/NEW/NEW_SHOP_00.spranm" and its "H_" and language variants: sequence 0 the bank's counter
//   plaque, 1 the item shop's new-treasure mark.
// Every sequence is a finite list of frames; the scenes choose whether it loops.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <string>

namespace ItemShopScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kLabel{235, 240, 215, 255};

Bytes Room(bool high, const std::string& sign) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {90, 120, 90, 255});
    c.Fill(0, 10 * cell, w, 5 * cell, {120, 90, 60, 255});
    for (int k = 0; k < 4; ++k) // shelves of jars
        c.Fill(2 * cell, (2 + 2 * k) * cell, 16 * cell, cell / 3, {200, 170, 120, 255});
    // The shop's name on a plaque between two shelves left of the shopkeeper, where neither the
    // sign above him nor the money window stands.
    if (!sign.empty()) {
        Plate(c, cell * 13 / 4, cell * 9 / 2, cell * 5, cell * 5 / 4, {70, 50, 35, 255});
        CentredText(c, cell * 13 / 4, cell * 9 / 2, cell * 5, cell * 5 / 4, sign, {250, 250, 220, 255});
    }
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes FrameMap(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {0, 0, 0, 0});
    c.Frame(0, 0, w, h, {90, 140, 90, 255}, cell / 2);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

// The shopkeeper in rust red with a white apron; a few frames a sequence, played once or looped.
Bytes Figures(std::initializer_list<int> sequences) {
    return TownspersonSheet({{180, 80, 50, 255}, {150, 90, 40, 255}}, Trait::Apron, sequences);
}

Bytes Extras(const GameTexts& texts, const Language& language) {
    Sheet s;
    s.AddPictureFrame(0, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "^"), 30);
    s.AddPictureFrame(10, 96, 20,
                      Badge(96, 20, {60, 150, 90, 255}, texts.Words({0, "Items", "道具屋"}, language)), 30);
    // The appraiser: a grey-bearded man in violet with a tall hat.
    for (int n = 11; n <= 13; ++n)
        for (int f = 0; f < 3; ++f)
            s.AddPictureFrame(static_cast<std::uint32_t>(n), 48, 64,
                              Townsperson({{110, 70, 150, 255}, {50, 40, 70, 255}}, Trait::TallHat, n, f), 6);
    return s.Write();
}

constexpr std::array<Wording, 10> kPanelWords{{{0, "", ""},
                                               {0, "Buy", "買う"},
                                               {0, "Sell", "売る"},
                                               {0, "Raid", "襲う"},
                                               {0, "Leave", "出る"},
                                               {0, "Gear", "装備"},
                                               {0, "Appraise", "鑑定"},
                                               {0, "-", "-"},
                                               {0, "Magic", "魔法"},
                                               {0, "Items", "道具"}}};

Bytes Panels(const GameTexts* texts, const Language& language) {
    Sheet s;
    for (std::uint32_t n = 0; n < kPanelWords.size(); ++n) {
        const std::string words = texts ? texts->Words(kPanelWords[n], language) : std::string();
        s.AddPictureFrame(n, 56, 40,
                          Badge(56, 40, texts ? kLabel : Hue(static_cast<int>(n)), words, kPanelLetters), 30);
    }
    return s.Write();
}

// "NEW_SHOP_00.spranm", one file for two shops (the Japanese classic bank and the item shop read the
// same plain file): sequence 0 is the bank's picture, which stands low on the counter under the
// translucent message window, so a dim plaque with a coin and no words that the message text would
// run into; sequence 1 is the item shop's blinking new-treasure mark.
Bytes NewShopSigns(const GameTexts& texts, const Language& language) {
    Sheet s;
    const auto plaque = [](Canvas& c, int l, int t) {
        c.Fill(l, t + 4, 40, 12, {70, 55, 40, 255});
        c.Frame(l, t + 4, 40, 12, {30, 24, 20, 255});
        c.Disc(2 * l + 40, 2 * t + 20, 8, {150, 125, 60, 255});
    };
    s.AddPictureFrame(0, 40, 20, plaque, 30);
    const std::string words = texts.Words({0, "NEW", "NEW"}, language);
    s.AddPictureFrame(1, 40, 20, Badge(40, 20, {230, 60, 60, 255}, words), 20);
    s.AddPictureFrame(1, 40, 20, Badge(40, 20, {250, 200, 60, 255}, words), 20);
    return s.Write();
}

} // namespace ItemShopScenesLocal

MASU_DATAGEN(ItemShopScenes) {
    const std::string dir = "/Shop/ITEM/";
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const bool high : {false, true}) {
        const std::string h = high ? "H_" : "";
        for (const DataGen::Language& language : DataGen::kLanguages) {
            ctx.Write(dir + language.folder + h + "M_B_00.mpd",
                      ItemShopScenesLocal::Room(high, texts.Words({0, "Item Shop", "道具屋"}, language)));
            ctx.Write(dir + language.folder + h + "M_O_00B.spranm",
                      ItemShopScenesLocal::Extras(texts, language));
            ctx.Write(std::string("/Shop/NEW/") + language.folder + h + "NEW_SHOP_00.spranm",
                      ItemShopScenesLocal::NewShopSigns(texts, language));
        }
        ctx.Write(dir + h + "I_B_WAKU.mpd", ItemShopScenesLocal::FrameMap(high));
        ctx.Write(dir + h + "M_O_00A.spranm",
                  ItemShopScenesLocal::Figures({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    }
    ctx.Write(dir + "M_O_00C.spranm", ItemShopScenesLocal::Panels(nullptr, DataGen::kLanguages[0]));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "M_O_00D.spranm", ItemShopScenesLocal::Panels(&texts, language));
}
