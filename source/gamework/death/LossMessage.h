// What the losses share: the message that names what a player lost, and the names of the goods.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <vector>

namespace GameWork::LossMessage {

// Shows text id with the player's name as its first argument and then the others, with the given
// message flags, on the board behaviour. True when a message was started and the caller must wait
// until it has been read; false on a behaviour that cannot show board messages.
bool Show(QXFramework::Behaviour& behaviour, TextID id, int player, int flags,
          const std::vector<QXFramework::String_Arg>& others);

// The name of goods (category, id) in the current language; empty for an unknown one.
QXFramework::String_Arg GoodsName(int category, int id);

} // namespace GameWork::LossMessage
