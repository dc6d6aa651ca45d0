// The effect tests' held battle: players 0 and 1, every message ending at once.
#pragma once

#include "support/HeldBattle.h"

namespace TestSupport {

using HeldEffectBattle = HeldBattle;

} // namespace TestSupport
