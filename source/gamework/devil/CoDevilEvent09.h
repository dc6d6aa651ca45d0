// The devil's Great Army Attack: Army Attack over every village of every open continent that
// monsters do not hold yet.
#pragma once

#include "gamework/devil/CoDevilEvent06.h"

namespace GameWork {

class CoDevilEvent09 : public CoDevilEvent06 {
public:
    explicit CoDevilEvent09(int player) : CoDevilEvent06(player, true) {}
};

} // namespace GameWork
