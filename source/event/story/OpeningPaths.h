// The files of the opening ceremony: the pictures and texts under "/Event/EVOP/" and the king's
// scene under "/Event/EVKING/".
#pragma once

#include "kernel/memory/kstring.h"

#include <string_view>

namespace Event {

// "/Event/EVOP/" + file, with "H_" before the name when hdPrefix is set and the high-detail
// illustrations are on, and the language folder when languageFolder is set.
std::kstring MakeEvopPath(std::string_view file, bool hdPrefix, bool languageFolder);
// "/Event/EVKING/" + file, with "H_" for the high-detail illustrations and no language folder.
std::kstring MakeEvkingPath(std::string_view file);

} // namespace Event
