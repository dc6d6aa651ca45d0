// The title's resources: the path of a file of "/Title/", and the message window's sprite that the
// start-up loader reads.
#pragma once

#include "kernel/memory/kstring.h"

#include <string_view>

namespace Title {

// "/Title/" + name (the board's "H_" picture prefix is never used); with language, the current
// language's folder when the language is not Japanese.
std::kstring TitleResourcePath(std::string_view name, bool language);
// Loads "/Title/CSFIX_00.spranm" as the interface animation from which every message window makes
// its key-wait mark. Run once by the start-up loader thread.
void LoadTitleLogo();

} // namespace Title
