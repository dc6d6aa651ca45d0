// The magic shop's scene files under "/Shop/MAGIC/":
// - "M_B_01.mpd" (the shop picture) and "I_B_WAKU.mpd" (the frame), each with its "H_" variant;
// - "M_O_01A.spranm" (H): the cat shopkeeper, sequences 1-13 (the poses' rest, idle, talk and
//   second idle entries);
// - "M_O_01B.spranm" (H, and a copy in each language folder): sequence 0 the panel cursor, 10 the
//   sign, 11-13 the prop (shown, idle, put away);
// - "M_O_01C.spranm" (panel backs) and "M_O_01D.spranm" (panel fronts with their words, in each
//   language folder): panel pictures 0-9.
// Every sequence is a finite list of frames; the scenes choose whether it loops.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <string>

namespace MagicShopScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kPaper{230, 220, 250, 255};

Bytes MagicPicture(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {70, 50, 110, 255});
    c.Fill(0, 10 * cell, w, 5 * cell, {60, 40, 40, 255});
    for (int k = 0; k < 5; ++k) // shelves of spell jars
        c.Fill((k * 4 + 1) * cell, (2 + k % 2) * cell, 2 * cell, cell, {120, 200, 220, 255});
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes MagicFrame(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {0, 0, 0, 0});
    c.Frame(0, 0, w, h, {120, 80, 170, 255}, cell / 2);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

// The cat in a purple robe: ginger fur, pointed ears and whiskers, sequences 1-13, a few frames each.
Bytes Cat() {
    return TownspersonSheet({{120, 60, 170, 255}, {210, 130, 50, 255}, {235, 175, 100, 255}}, Trait::CatEars,
                            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
}

Bytes SignAndProp(const GameTexts& texts, const Language& language) {
    Sheet s;
    s.AddPictureFrame(0, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "^"), 30);
    s.AddPictureFrame(10, 96, 20,
                      Badge(96, 20, {150, 60, 200, 255}, texts.Words({0, "Magic", "魔法屋"}, language)), 30);
    for (std::uint32_t k = 0; k < 3; ++k)
        for (int f = 0; f < 3; ++f)
            s.AddPictureFrame(11 + k, 24, 24, Badge(16 + 4 * f, 16 + 4 * f, {200, 200, 255, 255}, "*"), 6);
    return s.Write();
}

constexpr std::array<Wording, 10> kPanelWords{{{0, "", ""},
                                               {0, "Buy", "買う"},
                                               {0, "Sell", "売る"},
                                               {0, "Raid", "襲う"},
                                               {0, "Leave", "出る"},
                                               {0, "Gear", "装備"},
                                               {0, "Attack", "攻撃"},
                                               {0, "Defense", "防御"},
                                               {0, "Field", "魔法"},
                                               {0, "Items", "道具"}}};

Bytes MagicPanels(const GameTexts* texts, const Language& language) {
    Sheet s;
    for (std::uint32_t n = 0; n < kPanelWords.size(); ++n) {
        const std::string words = texts ? texts->Words(kPanelWords[n], language) : std::string();
        s.AddPictureFrame(n, 56, 40,
                          Badge(56, 40, texts ? kPaper : Hue(static_cast<int>(n) + 5), words, kPanelLetters),
                          30);
    }
    return s.Write();
}

} // namespace MagicShopScenesLocal

MASU_DATAGEN(MagicShopScenes) {
    const std::string dir = "/Shop/MAGIC/";
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const bool high : {false, true}) {
        const std::string h = high ? "H_" : "";
        ctx.Write(dir + h + "M_B_01.mpd", MagicShopScenesLocal::MagicPicture(high));
        ctx.Write(dir + h + "I_B_WAKU.mpd", MagicShopScenesLocal::MagicFrame(high));
        ctx.Write(dir + h + "M_O_01A.spranm", MagicShopScenesLocal::Cat());
        for (const DataGen::Language& language : DataGen::kLanguages)
            ctx.Write(dir + language.folder + h + "M_O_01B.spranm",
                      MagicShopScenesLocal::SignAndProp(texts, language));
    }
    ctx.Write(dir + "M_O_01C.spranm", MagicShopScenesLocal::MagicPanels(nullptr, DataGen::kLanguages[0]));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "M_O_01D.spranm",
                  MagicShopScenesLocal::MagicPanels(&texts, language));
}
