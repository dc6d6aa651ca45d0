// The spells that move pieces or summon monsters as replaceable makers: each method of
// GameWork::Magic pushes what its maker makes, by default the spell's own coroutine. A test replaces
// one with a Maker::Scope. Squall, Transfer, Telekinesis and Assault take (caster, target), C'mere!
// (caster), Local Assault (caster, cx, cy, mode), Army Attack nothing.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker2 boofoo;
extern Maker2 syoba;
extern Maker1 Heicomeon;
extern Maker2 saikoki;
extern Maker2 deron;
extern Maker4 Muraderon;
extern Maker0 Minaderon;

} // namespace GameWork::MagicSpells
