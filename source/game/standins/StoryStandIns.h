// What the area entrance scenes take from the boss entrance until it lands beside them: the boss's
// arrival animation on the board (village, kind), which ends in its first step, and the BGM that
// the entrance's common frame plays (29 unless a scene chose another).
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Game {

extern int BossInBgmNo;

namespace Makers {

extern Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int village, int kind)> bossAnm;

} // namespace Makers
} // namespace Game
