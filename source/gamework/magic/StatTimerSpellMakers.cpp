/*
 * Defines four makers whose lambdas pass their arguments unchanged to GameBehaviour::MakeCo for
 * their coroutine class. In the two makers with three ints only the middle one, target, means the
 * same, so their argument lists must not be interchanged.
 */
#include "gamework/magic/StatTimerSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoCountdown.h"
#include "gamework/magic/CoDown.h"
#include "gamework/magic/CoDownAnim.h"
#include "gamework/magic/CoPuppet.h"

namespace GameWork::MagicSpells {

Maker3 Down{[](int caster, int target, int status) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoDown>(caster, target, status);
}};
Maker3 down_anim{[](int set, int target, int kind) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoDownAnim>(set, target, kind);
}};
Maker2 countdown{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoCountdown>(caster, target); }};
Maker2 puppet{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoPuppet>(caster, target); }};

} // namespace GameWork::MagicSpells
