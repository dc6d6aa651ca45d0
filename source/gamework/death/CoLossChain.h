// The chain of draws that the two loss choosers share: each pass offers its losses in turn, a draw
// modulo a step's range below its threshold starts that step's loss, and the chain ends as soon as
// a loss took something (`lossResult` not 0), or after three passes with nothing taken. A draw is
// made only where the chain gets to it.
#pragma once

#include "framework/script/Behaviour.h"

#include <span>

namespace GameWork {

class Death;

class CoLossChain : public QXFramework::Behaviour::Co {
public:
    // A step of a pass: the draw modulo range succeeds below `below`.
    struct ChainStep {
        unsigned int range;
        unsigned int below;
    };

    bool operator()(QXFramework::Behaviour::Ptr self) override;

protected:
    CoLossChain(int player, std::span<const ChainStep> steps) : m_player(player), m_steps(steps) {}

    // The steps a chooser runs before its chain (the chain starts when this returns false with the
    // resume point at kChain); by default none.
    virtual bool Before(QXFramework::Behaviour& self);
    // Starts the loss of step `step` of a pass; true when the chain must yield until it has ended.
    virtual bool StartLoss(Death& death, QXFramework::Behaviour& self, int step) = 0;

    // Resume points 0 .. kChain - 1 are the chooser's own.
    static constexpr int kChain = 100;

    int m_player;

private:
    static constexpr int kLossEnded = kChain + 1;
    static constexpr int kPasses = 3;

    std::span<const ChainStep> m_steps;
    int passCount = 0;
    // The next step of the pass.
    std::size_t m_step = 0;
};

} // namespace GameWork
