/*
 * Defines the default makers for the spells on goods, which return a new coroutine for the caller
 * to start, and the swap maker, which starts nothing and does its work at once.
 */
#include "gamework/magic/GoodsSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoBakyumoon.h"
#include "gamework/magic/CoBarabara.h"
#include "gamework/magic/CoHelpyu.h"
#include "gamework/magic/CoMesseyo.h"
#include "gamework/rules/GoodsSwaps.h"

namespace GameWork::MagicSpells {

Maker2 Messeyo{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoMesseyo>(caster, target); }};
Maker2 bakyumoon{
    [](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoBakyumoon>(caster, target); }};
Maker2 barabara{[](int caster, int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoBarabara>(caster, magic); }};
Maker2 helpyu{[](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoHelpyu>(caster, target); }};

// The swap is complete when the call returns. A number outside the five Swap values changes
// nothing and is not reported.
Game::Maker<void(int)> swap{[](int what) {
    switch (what) {
    case kSwapMoney: GoodsSwaps::SwapMoney(); break;
    case kSwapItems: GoodsSwaps::SwapItems(); break;
    case kSwapMagic: GoodsSwaps::SwapMagic(); break;
    case kSwapEquipment: GoodsSwaps::SwapEquipment(); break;
    case kSwapVillages: GoodsSwaps::SwapVillages(); break;
    default: break;
    }
}};

} // namespace GameWork::MagicSpells
