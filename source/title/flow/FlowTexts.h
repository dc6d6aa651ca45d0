// The messages that the flows of a game on this machine share.
#pragma once

#include "foundation/text/GameText.h"

namespace Title::FlowTexts {

// "Management data save failed! Returning to the title screen."
constexpr TextID kSaveFailed = 3890;
// "Management data is corrupted. Reinitialize it?" (yes/no)
constexpr TextID kCorrupted = 3891;
// The management data could not be read at all: back to the title, the file left as it is.
constexpr TextID kUnreadable = 4329;
// "Do you want to play with Help Mode enabled?" (yes/no)
constexpr TextID kHelpQuestion = 3133;

// The save layer's code for damaged data, the only failure that may be answered by writing anew.
constexpr int kDamaged = 2;

} // namespace Title::FlowTexts
