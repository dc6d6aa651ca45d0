/*
 * Defines four makers, each a lambda without captures that hands caster and target, in that order,
 * to GameBehaviour::MakeCo for its own coroutine class. Both arguments are plain ints, so the
 * compiler would not notice if they were swapped.
 */
#include "gamework/magic/SpiteSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoPapemon.h"
#include "gamework/magic/CoUramisairu.h"
#include "gamework/magic/CoUramizuko.h"
#include "gamework/magic/CoUrayami.h"

namespace GameWork::MagicSpells {

Maker2 papemon{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoPapemon>(caster, target); }};
Maker2 uramisairu{
    [](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoUramisairu>(caster, target); }};
Maker2 uramizuko{
    [](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoUramizuko>(caster, target); }};
Maker2 urayami{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoUrayami>(caster, target); }};

} // namespace GameWork::MagicSpells
