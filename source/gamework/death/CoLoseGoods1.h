// Everything movable after a disaster: all items and all field magic, then all money, each with its
// message, and then one more possession by a chain of draws that offers, in turn, a village, a whole
// stack of one treasure and equipment (up to three passes, ending once something was taken).
#pragma once

#include "gamework/death/CoLossChain.h"

namespace GameWork {

class CoLoseGoods1 : public CoLossChain {
public:
    explicit CoLoseGoods1(int player);

private:
    // The pockets and the money, each with its message.
    bool Before(QXFramework::Behaviour& self) override;
    bool StartLoss(Death& death, QXFramework::Behaviour& self, int step) override;
};

} // namespace GameWork
