// The explanations and help texts of the setup screens: typed into the open message window at the
// options' text speed while the screen goes on taking input, so that moving the cursor never waits
// for a text to finish. Only when the message window is not open does the screen wait once, for
// the title's message service to open it and type the text.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"

namespace Title {

class TitleBehaviour;

// Clears the message window and starts typing the text of id (the Japanese text when the current
// language has none), with the text's arguments. True when a wait was pushed on the behaviour's stack.
bool ShowScreenMessage(TitleBehaviour& behaviour, TextID id, const String::CStringBase::Args& args = {});

} // namespace Title
