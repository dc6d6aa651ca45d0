// Mystery as a replaceable maker: GameWork::Magic::bibi pushes what it makes, by default the spell
// (GameWork::CoBibi) cast by the current player. A test replaces it with a Maker::Scope.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker0 bibi;

} // namespace GameWork::MagicSpells
