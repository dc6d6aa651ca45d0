#pragma once

#include "kernel/memory/kstring.h"

#include <string_view>

namespace GameWork {

// The path of a data file: folder, then the language folder and "/" when localized is set and the
// game language is not Japanese, then "H_" when hd is set and the high-detail illustrations option
// is on, then name. The folder keeps its trailing slash ("/Field/TXD/").
std::kstring ResourcePath(std::string_view folder, std::string_view name, bool hd, bool localized);

} // namespace GameWork
