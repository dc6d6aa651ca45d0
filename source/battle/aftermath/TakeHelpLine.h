// The help line of the take lists: the message window (slot 0) is cleared and a text is typed into
// it by the window itself, so that a cursor callback never pushes anything above the list's key wait.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <vector>

namespace Battle {

void ShowTakeHelp(QXFramework::Behaviour& behaviour, TextID text, const std::vector<QXFramework::String_Arg>& args);

} // namespace Battle
