// The title's resources: the path of a file of "/Title/", and the message window's sprite that the
// start-up loader reads.
#pragma once

#include "framework/script/Behaviour.h"
#include "kernel/memory/kstring.h"

#include <string_view>

namespace Title {

// "/Title/" + name (the board's "H_" picture prefix is never used); with language, the current
// language's folder when the language is not Japanese.
std::kstring TitleResourcePath(std::string_view name, bool language);
// The sprite list that the title's screens load, index = position: INTROPI_00-03, CSFIX_00, CSFIX_01,
// CSFIX_02_0-7, CSFIX_03, CSFIX_04, NEW_TITLE_00, and the screen's own last entry (17).
QXFramework::Behaviour::PathList TitleSpritePaths(std::string_view last, bool lastLanguage);
// Loads "/Title/CSFIX_00.spranm" as the interface animation from which every message window makes
// its key-wait mark. Run once by the start-up loader thread.
void LoadTitleLogo();

} // namespace Title
