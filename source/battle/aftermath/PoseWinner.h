// The winner's presentation at the end of a decided battle: the winner (and its partner) take their
// victory pose, the losing side's models leave the scene, the camera turns to the winner, and a
// player who holds a Fame Stone (or whose union does) gets its cheer.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

void PoseWinner(const QXFramework::Behaviour::Ptr& behaviour, int winner);

} // namespace Battle
