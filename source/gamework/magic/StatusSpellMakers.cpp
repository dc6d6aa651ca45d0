/*
 * Defines the status makers, nine of which share one template because they differ only in the
 * coroutine class they build from caster and target. The last takes a target alone and so has its
 * own lambda.
 */
#include "gamework/magic/StatusSpellMakers.h"

#include "game/script/GameBehaviour.h"
#include "gamework/magic/CoBerobero.h"
#include "gamework/magic/CoBurutti.h"
#include "gamework/magic/CoDorie.h"
#include "gamework/magic/CoFugutirin.h"
#include "gamework/magic/CoKoburattyo.h"
#include "gamework/magic/CoNemunemu.h"
#include "gamework/magic/CoNenaizou.h"
#include "gamework/magic/CoTatarie.h"
#include "gamework/magic/CoTukaunan.h"
#include "gamework/magic/CoUriri.h"

namespace GameWork::MagicSpells {

namespace StatusSpellMakersLocal {

// Returns a lambda without captures, so the coroutine is made when the maker is called and not
// while these globals are set up. Spell must be constructible by MakeCo from two ints, caster
// first.
template <class Spell> Maker2::Function Spell2() {
    return [](int caster, int target) -> CoPtr { return Game::GameBehaviour::MakeCo<Spell>(caster, target); };
}

} // namespace StatusSpellMakersLocal

Maker2 Koburattyo{StatusSpellMakersLocal::Spell2<CoKoburattyo>()};
Maker2 Fugutirin{StatusSpellMakersLocal::Spell2<CoFugutirin>()};
Maker2 Nemunemu{StatusSpellMakersLocal::Spell2<CoNemunemu>()};
Maker2 Burutti{StatusSpellMakersLocal::Spell2<CoBurutti>()};
Maker2 Uriri{StatusSpellMakersLocal::Spell2<CoUriri>()};
Maker2 Tatarie{StatusSpellMakersLocal::Spell2<CoTatarie>()};
Maker2 Tukaunan{StatusSpellMakersLocal::Spell2<CoTukaunan>()};
Maker2 Dorie{StatusSpellMakersLocal::Spell2<CoDorie>()};
Maker2 Berobero{StatusSpellMakersLocal::Spell2<CoBerobero>()};
Maker1 nenaizou{[](int target) -> CoPtr { return Game::GameBehaviour::MakeCo<CoNenaizou>(target); }};

} // namespace GameWork::MagicSpells
