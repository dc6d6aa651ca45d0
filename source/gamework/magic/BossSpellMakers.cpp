/*
 * Defines the default maker, which builds a CoBossMagic coroutine from the magic id.
 */
#include "gamework/magic/BossSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoBossMagic.h"

namespace GameWork::MagicSpells {

Maker1 BossMagic{[](int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoBossMagic>(magic); }};

} // namespace GameWork::MagicSpells
