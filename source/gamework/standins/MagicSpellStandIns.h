// The spells as replaceable makers: each method of GameWork::Magic pushes what its maker makes
// (every family's makers are included here). A test replaces one with a Maker::Scope and may record
// the call (name and ints, in order) in Calls.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"
#include "gamework/magic/BossSpellMakers.h"
#include "gamework/magic/DamageSpellMakers.h"
#include "gamework/magic/GoodsSpellMakers.h"
#include "gamework/magic/MoveSpellMakers.h"
#include "gamework/magic/MysterySpellMakers.h"
#include "gamework/magic/SpiteSpellMakers.h"
#include "gamework/magic/StatTimerSpellMakers.h"
#include "gamework/magic/StatusSpellMakers.h"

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

// (The damage spells, the status spells, the spells that move pieces, the spells on goods, the Spite
// 'Em spells, Beast Tamer, Mystery and the villain's spell are gamework/magic's own:
// DamageSpellMakers.h, StatusSpellMakers.h, StatTimerSpellMakers.h, MoveSpellMakers.h,
// GoodsSpellMakers.h, SpiteSpellMakers.h, MysterySpellMakers.h, BossSpellMakers.h.)

} // namespace GameWork::MagicSpells
