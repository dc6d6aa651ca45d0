// The loss of up to count field magic (see CoLosePocket).
#pragma once

#include "gamework/death/CoLosePocket.h"

namespace GameWork {

class CoLoseMagic : public CoLosePocket {
public:
    CoLoseMagic(int player, int count, int flags) : CoLosePocket(List::Magic, player, count, flags) {}
};

} // namespace GameWork
