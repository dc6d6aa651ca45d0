// A random ailment for the acting player, announced by a screen flash of its colour: the trap
// check runs it for a trap of the ailment kind, the Primo Pudding on its odd side. One CRandom
// draw picks the ailment; the status service sets it with its message.
#pragma once

#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoTrapStatus : public CoItemScene {
public:
    // The ailment of draw k % 8 and the flash that announces it.
    struct Ailment {
        int red, green, blue;
        int slot;
    };
    static const Ailment& AilmentOf(unsigned k);

    bool operator()(Ptr self) override;

private:
    int m_ailment = 0;
};

} // namespace GameWork
