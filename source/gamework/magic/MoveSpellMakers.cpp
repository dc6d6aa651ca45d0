/*
 * Defines the default makers of the movement spells: each builds its spell's coroutine from the
 * given ints and returns it without pushing it on a behaviour. The makers are plain variables, so
 * another one can be assigned in their place.
 */
#include "gamework/magic/MoveSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoBoofoo.h"
#include "gamework/magic/CoDeron.h"
#include "gamework/magic/CoHeicomeon.h"
#include "gamework/magic/CoMinaderon.h"
#include "gamework/magic/CoMuraderon.h"
#include "gamework/magic/CoSaikoki.h"
#include "gamework/magic/CoSyoba.h"

namespace GameWork::MagicSpells {

Maker2 boofoo{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoBoofoo>(caster, target); }};
Maker2 syoba{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoSyoba>(caster, target); }};
Maker1 Heicomeon{[](int caster) -> CoPtr { return Game::GameBehaviour::MakeCo<CoHeicomeon>(caster); }};
Maker2 saikoki{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoSaikoki>(caster, target); }};
// The second int is named target here, but Magic::deron declares it as a square, not a fighter
// number.
Maker2 deron{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoDeron>(caster, target); }};
Maker4 Muraderon{[](int caster, int cx, int cy, int mode) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoMuraderon>(caster, cx, cy, mode);
}};
Maker0 Minaderon{[]() -> CoPtr { return Game::GameBehaviour::MakeCo<CoMinaderon>(); }};

} // namespace GameWork::MagicSpells
