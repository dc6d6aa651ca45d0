/*
 * Storage for the effect words, which all start at 0.
 */
#include "game/standins/BoardEffect.h"

namespace Game {

BoardEffectWords BoardEffectMode;
std::int32_t BoardEffectParam = 0;
std::int32_t BoardEffectTimer = 0;

void BoardEffectStep(const QXFramework::Behaviour::Ptr&) {}

} // namespace Game
