// Steal's closing coroutine: takes one item or field magic from the opponent's pocket in the order
// drawn by the scene (Battle::StealGoods), names what was stolen or tells that the opponent had
// nothing, and puts the thief back in its stance. A monster carries no pocket: nothing is taken.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCNusumu : public QXFramework::Behaviour::Co {
public:
    CoSCNusumu(const MGC_CNTRL* control, int order);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The goods code taken (0: nothing), once the first run has been.
    int Stolen() const { return m_goods; }

private:
    int m_side = 0;
    int m_other = 1;
    int m_order = 0;
    int m_goods = 0;
};

} // namespace Battle
