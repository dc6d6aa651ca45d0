// The villain's field spell as a replaceable maker: GameWork::Magic::BossMagic pushes what it makes,
// by default the villain's cast (GameWork::CoBossMagic) of the magic id given. A test replaces it
// with a Maker::Scope.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker1 BossMagic;

} // namespace GameWork::MagicSpells
