// The languages the game loads pictures for: the data folder itself holds the Japanese files, each
// language folder its own copies of the files that carry words.
#pragma once

#include <array>

namespace DataGen {

struct Language {
    const char* folder; // "" for the data folder itself, else "en/", ...
    const char* code;   // the language column of the game texts
};

inline constexpr std::array<Language, 5> kLanguages = {{
    {"", "ja"},
    {"en/", "en"},
    {"zh_Hans/", "zh_Hans"},
    {"zh_Hant/", "zh_Hant"},
    {"ko/", "ko"},
}};

} // namespace DataGen
