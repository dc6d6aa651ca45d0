// The spells that later parts of the game play, as replaceable makers: each method of
// GameWork::Magic pushes what its maker makes. Until a spell lands, its stand-in records the call
// (name and ints, in order) in Calls and ends at once, so the cast frame around it runs as it will.
// The goods swaps of the Mix-up spells are makers too: the stand-in records ("Swap", what) and
// swaps nothing. A test replaces one with a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"
#include "gamework/magic/DamageSpellMakers.h"
#include "gamework/magic/MoveSpellMakers.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace GameWork::MagicSpells {

struct Call {
    std::string name;
    std::vector<int> args;
    bool operator==(const Call&) const = default;
};
// A call as a failed test shows it: name(args).
void PrintTo(const Call& call, std::ostream* out);
// The calls the stand-ins saw, oldest first.
extern std::vector<Call> Calls;

// (The damage spells and the spells that move pieces are gamework/magic's own: DamageSpellMakers.h,
// MoveSpellMakers.h.)
// The status spells: (caster, target); Down also the status code.
extern Maker2 Koburattyo;
extern Maker2 Fugutirin;
extern Maker2 Nemunemu;
extern Maker2 Burutti;
extern Maker2 Uriri;
extern Maker2 Tatarie;
extern Maker2 Tukaunan;
extern Maker2 Dorie;
extern Maker3 Down;
extern Maker2 countdown;
extern Maker2 Berobero;
extern Maker2 puppet;
// The other spells of the cast.
extern Maker2 Messeyo;
extern Maker2 bakyumoon;
extern Maker2 barabara;
extern Maker2 helpyu;
extern Maker0 bibi;
extern Maker2 papemon;
extern Maker2 uramisairu;
extern Maker2 uramizuko;
extern Maker2 urayami;

// The goods swaps over Game::TargetList: 0 money, 1 items, 2 field magic, 3 equipment, 4 villages.
enum Swap : int { kSwapMoney, kSwapItems, kSwapMagic, kSwapEquipment, kSwapVillages };
extern Game::Maker<void(int what)> swap;

} // namespace GameWork::MagicSpells
