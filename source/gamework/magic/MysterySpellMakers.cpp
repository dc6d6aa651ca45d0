/*
 * Defines the maker that takes no arguments, so CoBibi is built without a caster.
 */
#include "gamework/magic/MysterySpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoBibi.h"

namespace GameWork::MagicSpells {

Maker0 bibi{[]() -> CoPtr { return Game::GameBehaviour::MakeCo<CoBibi>(); }};

} // namespace GameWork::MagicSpells
