/*
 * Ignores its owner, so running it leaves the board unchanged.
 */
#include "game/standins/BoardEffectStep.h"

namespace Game {

void BoardEffectStep(const QXFramework::Behaviour::Ptr&) {}

} // namespace Game
