// The board effect step that board scenes run at the start of each draw (the shake, the falling
// effect sprites, the wall of lines).
// Stand-in until the board-effect part lands: it does nothing.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

void BoardEffectStep(const QXFramework::Behaviour::Ptr& owner);

} // namespace Game
