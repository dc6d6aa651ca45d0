// The single-status spells as replaceable makers: each method of GameWork::Magic pushes what its
// maker makes, by default the spell's own coroutine. A test replaces one with a Maker::Scope, e.g. to
// record the call. (caster, target) for the spells; (target) for the Nonap Beast's scene.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker2 Koburattyo;
extern Maker2 Fugutirin;
extern Maker2 Nemunemu;
extern Maker2 Burutti;
extern Maker2 Uriri;
extern Maker2 Tatarie;
extern Maker2 Tukaunan;
extern Maker2 Dorie;
extern Maker2 Berobero;
extern Maker1 nenaizou;

} // namespace GameWork::MagicSpells
