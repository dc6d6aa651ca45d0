// The devil's Worker Strike: Keep Moving's sequence for the shops and banks (TURN shop).
#pragma once

#include "gamework/devil/CoDevilEvent03.h"

namespace GameWork {

class CoDevilEvent04 : public CoDevilEvent03 {
public:
    explicit CoDevilEvent04(int player) : CoDevilEvent03(player, kShops) {}
};

} // namespace GameWork
