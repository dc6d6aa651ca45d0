// The end of the battle. Stand-in of the aftermath: it only sets the battle result byte: 1 when the
// battle ended with a defeat (code 1) or a surrender (code 2) of a monster whose rank is neither 0 nor
// 5, not on stage 10; else 0.
#pragma once

#include "battle/standins/InstantStep.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"

#include <cstdint>

namespace Battle {

class CoBattleEnd : public InstantStep {
public:
    // The participant count is the aftermath's; the stand-in does not need it.
    CoBattleEnd(int endCode, const PL_ODER* order, int /*participantCount*/) : m_endCode(endCode), m_order(order) {}

    // The result byte by that rule.
    static std::uint8_t ResultFor(int endCode, const PL_ODER& order);

protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;

private:
    int m_endCode;
    const PL_ODER* m_order;
};

} // namespace Battle
