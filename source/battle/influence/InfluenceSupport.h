// Small helpers the influence sequences share: the board behaviour that shows their messages, the
// fighters' names as message arguments and the goods names.
#pragma once

#include "game/script/GameBehaviour.h"

#include <string>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Battle::Influence {

// The behaviour as the board behaviour it must be; std::bad_cast otherwise.
Game::GameBehaviour& AsGame(const QXFramework::Behaviour::Ptr& behaviour);

QXFramework::String_Arg NameArg(const GameWork::Param& param);
QXFramework::String_Arg NumberArg(long long value);
// The name of goods (category, id) as an argument; empty for unknown goods.
QXFramework::String_Arg GoodsArg(int category, unsigned int id);

} // namespace Battle::Influence
