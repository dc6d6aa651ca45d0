// The loss of up to count items (see CoLosePocket).
#pragma once

#include "gamework/death/CoLosePocket.h"

namespace GameWork {

class CoLoseItem : public CoLosePocket {
public:
    CoLoseItem(int player, int count, int flags) : CoLosePocket(List::Items, player, count, flags) {}
};

} // namespace GameWork
