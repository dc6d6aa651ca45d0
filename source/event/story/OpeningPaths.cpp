/*
 * Fixes the folder for each scene's files and leaves prefix and language handling to
 * MakeEventDirPath, which both functions share.
 */
#include "event/story/OpeningPaths.h"

#include "event/base/EventPaths.h"

namespace Event {

std::kstring MakeEvopPath(std::string_view file, bool hdPrefix, bool languageFolder) {
    return MakeEventDirPath("EVOP", file, hdPrefix, languageFolder);
}

std::kstring MakeEvkingPath(std::string_view file) {
    return MakeEventDirPath("EVKING", file, true, false);
}

} // namespace Event
