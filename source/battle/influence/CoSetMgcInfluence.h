// After an attack spell: the target that answered with magic defence gets its defence magic's
// effect (HP drain, spell absorption, seals and stat rises on the caster or the target, or Bounce,
// which turns the spell's side effect back on its caster); any other target suffers the spell's
// side effect (Battle::CoAtkMgcInflnc). A defence magic does nothing once the spell's damage has
// decided the target's fate (restoreCode not 0).
#pragma once

#include "battle/rules/state/BT_C.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSetMgcInfluence : public QXFramework::Behaviour::Co {
public:
    CoSetMgcInfluence(int casterSlot, int targetSlot, BT_C targetCommand, int damage)
        : m_caster(casterSlot), m_target(targetSlot), m_command(targetCommand), m_damage(damage) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool DefenceMagic(const QXFramework::Behaviour::Ptr& self);
    // Gives the target uses more of its own attack magic, then shows the number.
    bool Absorb(const QXFramework::Behaviour::Ptr& self, int uses);
    bool Wait(int next) {
        m_resume = next;
        return true;
    }
    bool Finish() {
        m_resume = kFinished;
        return false;
    }

    int m_caster;
    int m_target;
    BT_C m_command;
    int m_damage;
    int m_uses = 0;
    int m_attackMagic = 0;
    int m_shownUses = 0;
};

} // namespace Battle
