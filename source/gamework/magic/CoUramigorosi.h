// One link of the Status Storm chain (GameWork::Magic::Uramigorosi): six ailment sprites circle the
// target, spin up and burst to the corners; then the link's status is put on the target with its
// own display and message, and the chain bit in the target's `flg` moves on (link 0, the cast,
// starts the chain with fear). The turn check plays the later links without a caster (-1): then
// there is no casting pose and the target's own record is read.
#pragma once

#include "gamework/magic/CoSpiteSpell.h"

#include <array>

namespace GameWork {

class CoUramigorosi : public CoSpiteSpell {
public:
    CoUramigorosi(int caster, int target, int link);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kBraced,
        kRingPut,
        kRingCircle,
        kBurstStep,
        kSpinFrames,
        kFlashed,
        kStruck,
        kBurst,
        kBurstWaited,
        kInflicted,
        kBrightened,
        kEnd,
    };

    int m_link;
    int m_step = 0;
    std::array<int, 6> m_arrived{};
};

} // namespace GameWork
