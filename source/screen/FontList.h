// FontList: the fonts the text toolkit draws with, filled once by the start-up loader.
//   0 "Zenkaku.fnt", 1 "Zenkaku_m.fnt", 2 "Zenkaku_s.fnt": full-width fonts
//   3 "Hankaku.fnt", 4 "Hankaku_ss.fnt": proportional fonts, their ink measured at load
//   5 "/Font/Quarter.fnt"; entry 6 stays empty.
#pragma once

#include "screen/CFont.h"
#include "kernel/memory/QXAllocator.h"
#include "kernel/memory/kstring.h"

#include <cstdint>
#include <memory>
#include <vector>

using FontListType = std::vector<std::shared_ptr<CFont>, QX::Allocator<std::shared_ptr<CFont>>>;

// Never destroyed: fonts are released by game shutdown, not by static destruction.
extern FontListType& FontList;

inline constexpr std::int32_t kFontListSize = 7;
inline constexpr const char* kQuarterFontPath = "/Font/Quarter.fnt";

// The characters whose ink the proportional fonts measure: full-width digits, Latin letters and
// punctuation.
extern const char FontMeasureList[];

// Empties FontList and gives it seven empty entries (start-up); shutdown calls FontList.clear().
void ResetFontList();
// The data path of FontList entry 0..5 for a language index; empty for other entries. Entries 0-2
// come from the language folder for languages 2-4, entries 3-4 for every language but 0.
std::kstring FontPath(std::int32_t entry, std::int32_t language);
// Loads entries 0..4 for CurrentLanguage (the start-up loader makes entry 5 itself).
void LoadFonts();
