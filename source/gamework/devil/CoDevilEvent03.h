// The devil's Keep Moving: the devil's piece plays its spell pose, the box squares close for 13-18
// turns (drawn from CRandom; a closing already running starts again at the new count) and the
// devil is told so. Worker Strike (CoDevilEvent04) is the same with the shops and banks.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilEvent03 : public QXFramework::Behaviour::Co {
public:
    // Which squares a closing closes.
    enum Closing : int { kBoxes, kShops };

    explicit CoDevilEvent03(int player) : CoDevilEvent03(player, kBoxes) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    Closing closing;

protected:
    CoDevilEvent03(int player, Closing closing) : player(player), closing(closing) {}
};

} // namespace GameWork
