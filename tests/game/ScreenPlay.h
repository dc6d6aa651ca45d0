// The scripted person of ScreenPlayTest.cpp for a run of the same game in another language.
#pragma once

#include "game/CheckpointOverlaps.h"

#include <string>
#include <vector>

namespace TestSupport {

// Starts the game on the real renderer, plays the script's game in the language given from the logo
// to the weekly ranking with every check of the English run at its checkpoints and between them,
// writes the checkpoints' frames to the build folder's folder named and stops the game. The texts
// that known names are not counted.
void PlayTheScreenPlay(int language, const std::string& folder, const std::vector<KnownText>& known);

} // namespace TestSupport
