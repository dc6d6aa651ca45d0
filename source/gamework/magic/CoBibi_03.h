// Mystery's outcome 3 (GameWork::Magic::bibi_03): six symbols circle over the caster, faster and
// faster, and the caster gets seven ailments without a word each (Fear, Footsore, Curse, Possess,
// Seal, Poison, all stats down, with the lengths that setting a status draws); then the status marks
// are shown again and message 2356.
#pragma once

#include "gamework/magic/CoBibiOutcome.h"

#include <array>

namespace GameWork {

class CoBibi_03 : public CoBibiOutcome {
public:
    CoBibi_03();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kPosed, kSymbol, kCircle, kSpin, kAilment, kPosedAgain, kMarksShown, kEnd };
    // Places each symbol that exists (from the first upward, stopping at a missing one) on its
    // circle and turns its angle back by step degrees.
    void Circle(const Game::GameBehaviour& game, int step);

    std::array<int, 6> m_angles;
    std::size_t m_ailment = 0;
};

} // namespace GameWork
