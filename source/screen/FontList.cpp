/*
 * Builds the shared list of fonts from a fixed table and the current language. LoadFonts walks the
 * table, and MakeFont gets each file's path from FontPath and passes the measure list only to the
 * proportional fonts. A row's position in the table is also its index in FontList, so the two
 * orders must stay the same.
 */
#include "screen/FontList.h"

#include "foundation/text/GameText.h"

#include <array>

FontListType& FontList = *new FontListType;

const char FontMeasureList[] = "０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂ"
                               "ｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
                               "！＃＄％＋－＊／？～＆：，．。、・ー（）＜＞［］｛｝「」；‘’“”";

namespace FontListLocal {

// Language folders by language index; Japanese (0) has none.
constexpr std::array<const char*, 5> kLanguageFolders = {nullptr, "en", "zh_Hans", "zh_Hant", "ko"};

struct FontEntry {
    const char* name;
    std::int32_t firstFolderLanguage; // languages from this index on read from their folder
    bool measured;
    std::int32_t offsetG;   // vertical offset of the full-width g
    std::int32_t offsetPQY; // and of p, q and y
    std::int32_t spacing;
};

constexpr std::array<FontEntry, 5> kFonts = {{
    {"Zenkaku.fnt", 2, false, 0, 0, 0},
    {"Zenkaku_m.fnt", 2, false, 0, 0, 0},
    {"Zenkaku_s.fnt", 2, false, 0, 0, 0},
    {"Hankaku.fnt", 1, true, 10, 6, 1},
    {"Hankaku_ss.fnt", 1, true, 5, 3, 0},
}};

std::shared_ptr<CFont> MakeFont(const FontEntry& entry, std::int32_t language) {
    CFont::VerticalOffsets offsets;
    if (entry.measured) {
        // These letters also appear in FontMeasureList; CFont drops an offset for a character it
        // has not measured.
        offsets = {
            {entry.offsetG, "ｇ"}, {entry.offsetPQY, "ｐ"}, {entry.offsetPQY, "ｑ"}, {entry.offsetPQY, "ｙ"}};
    }
    // The index comes from the entry's address, so entry must be an element of kFonts itself, not
    // a copy.
    const std::kstring path = FontPath(static_cast<std::int32_t>(&entry - kFonts.data()), language);
    return QX::MakeShared<CFont>(path, 0, entry.measured ? FontMeasureList : nullptr, offsets, entry.spacing);
}

} // namespace FontListLocal

void ResetFontList() {
    // Clearing first drops the old fonts; resize alone would keep them.
    FontList.clear();
    FontList.resize(kFontListSize);
}

std::kstring FontPath(std::int32_t entry, std::int32_t language) {
    if (entry == 5) return std::kstring(std::string_view(kQuarterFontPath));
    if (entry < 0 || entry >= static_cast<std::int32_t>(FontListLocal::kFonts.size())) return {};
    const FontListLocal::FontEntry& font = FontListLocal::kFonts[static_cast<std::size_t>(entry)];
    std::kstring path(std::string_view("/Font/"));
    // Each firstFolderLanguage is at least 1, which keeps the null folder of language 0 from being
    // appended. Entry 0 gives "/Font/Zenkaku.fnt" for language 1 and "/Font/zh_Hans/Zenkaku.fnt"
    // for language 2.
    if (language >= font.firstFolderLanguage &&
        language < static_cast<std::int32_t>(FontListLocal::kLanguageFolders.size())) {
        path += FontListLocal::kLanguageFolders[static_cast<std::size_t>(language)];
        path += '/';
    }
    path += font.name;
    return path;
}

void LoadFonts() {
    if (FontList.size() < kFontListSize) FontList.resize(kFontListSize);
    for (std::size_t i = 0; i < FontListLocal::kFonts.size(); ++i)
        FontList[i] = FontListLocal::MakeFont(FontListLocal::kFonts[i], CurrentLanguage);
}
