// The stat-lowering spells, Countdown and Puppeteer as replaceable makers: each method of
// GameWork::Magic pushes what its maker makes, by default the spell's own coroutine. A test replaces
// one with a Maker::Scope. (caster, target, status) for Down, (set, target, kind) for down_anim,
// (caster, target) for countdown and puppet.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker3 Down;
extern Maker3 down_anim;
extern Maker2 countdown;
extern Maker2 puppet;

} // namespace GameWork::MagicSpells
