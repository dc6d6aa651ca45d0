// The damage spells as replaceable makers: each method of GameWork::Magic pushes what its maker
// makes, by default the spell's own coroutine. A test replaces one with a Maker::Scope, e.g. to
// record the call. (caster, target, magic) for Magumagu, (caster, magic) for the others.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork::MagicSpells {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;
using Maker0 = Game::Maker<CoPtr()>;
using Maker1 = Game::Maker<CoPtr(int)>;
using Maker2 = Game::Maker<CoPtr(int, int)>;
using Maker3 = Game::Maker<CoPtr(int, int, int)>;
using Maker4 = Game::Maker<CoPtr(int, int, int, int)>;

extern Maker3 Magumagu;
extern Maker2 Coticoti;
extern Maker2 Guragura;
extern Maker2 Gorogoro;
extern Maker2 Bommer;

} // namespace GameWork::MagicSpells
