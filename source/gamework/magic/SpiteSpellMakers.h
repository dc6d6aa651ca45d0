// The Spite 'Em spells and Beast Tamer as replaceable makers: each method of GameWork::Magic pushes
// what its maker makes, by default the spell's own coroutine. (caster, target) for all four; the
// Status Storm link has its own maker, GameWork::MagicSteps::uramigorosi.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker2 papemon;
extern Maker2 uramisairu;
extern Maker2 uramizuko;
extern Maker2 urayami;

} // namespace GameWork::MagicSpells
