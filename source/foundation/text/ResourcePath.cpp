/*
 * Builds a data file's path from left to right: with language 2, the high-detail option on and
 * both flags set, "/Field/TXD/" and "map" give "/Field/TXD/zh_Hans/H_map".
 */
#include "foundation/text/ResourcePath.h"

#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

namespace ResourcePathLocal {

constexpr std::array<const char*, 5> kLanguageFolders = {"ja", "en", "zh_Hans", "zh_Hant", "ko"};

} // namespace ResourcePathLocal

std::kstring ResourcePath(std::string_view folder, std::string_view name, bool hd, bool localized) {
    std::kstring path(folder);
    const int language = CurrentLanguage;
    // Slot 0 adds no folder, and neither does a slot outside the list, which keeps the index in
    // range.
    if (localized && language > 0 && language < static_cast<int>(ResourcePathLocal::kLanguageFolders.size())) {
        path += ResourcePathLocal::kLanguageFolders[static_cast<std::size_t>(language)];
        path += '/';
    }
    if (hd && EstInstance().GetIllustEffect() == Est::IllustHigh) path += "H_";
    path += name;
    return path;
}

} // namespace GameWork
