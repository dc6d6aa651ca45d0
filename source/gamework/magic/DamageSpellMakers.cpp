/*
 * Defines the default makers, each of which builds a new coroutine from its arguments and returns
 * it without starting it.
 */
#include "gamework/magic/DamageSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoBommer.h"
#include "gamework/magic/CoCoticoti.h"
#include "gamework/magic/CoGorogoro.h"
#include "gamework/magic/CoGuragura.h"
#include "gamework/magic/CoMagumagu.h"

namespace GameWork::MagicSpells {

// The lambdas name CoPtr as their return type, so each spell's own class is handed out as the
// common coroutine pointer that the Maker signature asks for.
Maker3 Magumagu{[](int caster, int target, int magic) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoMagumagu>(caster, target, magic);
}};
Maker2 Coticoti{[](int caster, int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoCoticoti>(caster, magic); }};
Maker2 Guragura{[](int caster, int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoGuragura>(caster, magic); }};
Maker2 Gorogoro{[](int caster, int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoGorogoro>(caster, magic); }};
Maker2 Bommer{[](int caster, int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoBommer>(caster, magic); }};

} // namespace GameWork::MagicSpells
