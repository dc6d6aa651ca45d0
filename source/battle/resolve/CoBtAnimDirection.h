// The resolution of one action: the weapon specials and the surrender check, the result of the
// acting side's command against the defending side's with the damage formulas, the acting fighter's
// parameters recomputed, the blow's presentation, the spell uses, a partner's follow-up blow, and
// the battle end code (0 the battle goes on, 1 the defender slot's fighter has 0 HP, 2 the defending
// side surrendered, 3 the acting side escaped).
#pragma once

#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtAnimDirection : public QXFramework::Behaviour::Co {
public:
    explicit CoBtAnimDirection(PL_ODER* order) : m_order(order) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The damage of the first blow and of the follow-up, as handed to the presentation.
    int Damage() const { return m_damage; }

private:
    // Step 4: the acting side's command against the defending side's.
    void Resolve();
    // Step 10's blow of the partner; false when there is no follow-up.
    bool FollowUp();
    bool DefenderDown() const;

    PL_ODER* m_order;
    int m_spell = 0;
    int m_uses = 0;
    int m_command = 0;
    int m_skill = 0;
    int m_damage = 0;
    bool m_escape = false;
};

} // namespace Battle
