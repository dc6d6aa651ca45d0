// The resource loaders that a direction script starts before an effect needs them: the weapon
// special's extra effect ("Read Effect") and the defender's defence magic ("Read DfcMgc"). Each runs
// on a loader thread one priority above the game thread and is recorded as the effect player's
// loader; the effect steps that need the resources wait for it.
#pragma once

namespace Battle {

// The extra effect of a weapon special (effect code 3, 4 or 5); false when the code has none.
bool StartEffectLoader(int effectCode);
// The defence magic's resources; false when its row loads nothing (no thread starts).
bool StartDefenceLoader(int defenceMagic);

} // namespace Battle
