// One action of a battle: the weapon effects and the surrender check, the result of the acting
// side's command against the defending side's, the acting fighter's parameters made current again,
// the presentation of the blow, the spell uses, and a partner's follow-up blow; it leaves the battle
// end code (0 the battle goes on, 1 the defender slot has 0 HP, 2 surrender, 3 escape).
#pragma once

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtAnimDirection : public QXFramework::Behaviour::Co {
public:
    explicit CoBtAnimDirection(PL_ODER* action) : m_action(action) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kAfterBlow, kAfterFollowUp };

    bool Finish(int endCode);

    PL_ODER* m_action;
    BT_C m_command = BT_C_NOTHING;
    int m_spell = 0;
    int m_damage = 0;
    bool m_escaped = false;
};

} // namespace Battle
