// The scene that reopens the shops and banks when the devil's Worker Strike runs out: the box
// squares' scene with its own message.
#pragma once

#include "gamework/devil/CoDevilEventBox.h"

namespace GameWork {

class CoDevilEventShop : public CoDevilEventBox {
public:
    static constexpr int kShopsOpenText = 1239;

    CoDevilEventShop() : CoDevilEventBox(kShopsOpenText) {}
};

} // namespace GameWork
