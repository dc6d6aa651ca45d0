// The language whose layout a battle window takes: the one of the texts it shows. A language
// showing the English stand-in of texts its data does not hold yet lays them out as English does,
// since its own places are cut to its own, narrower texts.
#pragma once

#include "foundation/text/GameText.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace Battle {

inline constexpr int kLayoutEnglish = 1;

// English when the game's language shows any of texts in English, else the game's language.
inline int TextLayoutLanguage(std::span<const TextID> texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](TextID id) { return ShowsEnglishText(id, CurrentLanguage); })
               ? kLayoutEnglish
               : CurrentLanguage;
}
inline int TextLayoutLanguage(std::initializer_list<TextID> texts) {
    return TextLayoutLanguage(std::span<const TextID>(texts.begin(), texts.size()));
}

} // namespace Battle
