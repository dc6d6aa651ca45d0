#include "gamework/magic/DamageSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoCoticoti.h"
#include "gamework/magic/CoMagumagu.h"

namespace GameWork::MagicSpells {

Maker3 Magumagu{[](int caster, int target, int magic) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoMagumagu>(caster, target, magic);
}};
Maker2 Coticoti{[](int caster, int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoCoticoti>(caster, magic); }};

} // namespace GameWork::MagicSpells
