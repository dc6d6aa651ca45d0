// One possession after an ordinary death. A chain of draws offers, in turn, a village, a treasure,
// field magic, items, money and equipment; each draw that succeeds runs that loss and the chain
// ends as soon as something was taken. Up to three passes; a draw is made only where the chain
// gets to it.
#pragma once

#include "gamework/death/CoLossChain.h"

namespace GameWork {

class CoLoseGoods0 : public CoLossChain {
public:
    explicit CoLoseGoods0(int player);

private:
    bool StartLoss(Death& death, QXFramework::Behaviour& self, int step) override;
};

} // namespace GameWork
