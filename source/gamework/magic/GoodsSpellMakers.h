// The spells on goods as replaceable makers: each method of GameWork::Magic pushes what its maker
// makes, by default the spell's own coroutine. A test replaces one with a Maker::Scope. (caster,
// target) for Purse Cutter's show (Messeyo), Vacuum (bakyumoon) and Samaritan (helpyu); (caster,
// magic) for Mix-up and Soul Shuffle (barabara).
//
// The swaps of the shuffle over Game::TargetList are a maker too: by default swap(what) runs the
// swap of GoodsSwaps.h that `what` names.
#pragma once

#include "gamework/magic/DamageSpellMakers.h"

namespace GameWork::MagicSpells {

extern Maker2 Messeyo;
extern Maker2 bakyumoon;
extern Maker2 barabara;
extern Maker2 helpyu;

// The goods swaps over Game::TargetList: 0 money, 1 items, 2 field magic, 3 equipment, 4 villages.
enum Swap : int { kSwapMoney, kSwapItems, kSwapMagic, kSwapEquipment, kSwapVillages };
extern Game::Maker<void(int what)> swap;

} // namespace GameWork::MagicSpells
