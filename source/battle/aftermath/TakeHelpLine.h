// The message window of the take lists. The help line of a list: the message window (slot 0) is
// cleared and the text typed into it by the window itself, so that a cursor callback never pushes
// anything above the list's key wait.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <vector>

namespace Battle {

void ShowTakeHelp(QXFramework::Behaviour& behaviour, TextID text,
                  const std::vector<QXFramework::String_Arg>& args);

// Message flags for a text (mode 3: clear and type) that the take sequences show in the message
// window the menu keeps open: when it is closed the text opens it (mode 1) instead, so that a
// question is really asked rather than answered "no" without a window.
unsigned TakeMessageFlags(unsigned flags);

} // namespace Battle
