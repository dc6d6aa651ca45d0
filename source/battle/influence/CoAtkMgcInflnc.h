// The side effect of an attack magic on its target once the spell has been played out: seals,
// curse, sleep (or the sleep beast of a player who carries it), money theft, HP drain and swap,
// banish, equipment and belongings loss, the Troll Toll and the Giga Drain. Each message and each
// sequence it starts is waited for; then it finishes.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoAtkMgcInflnc : public QXFramework::Behaviour::Co {
public:
    CoAtkMgcInflnc(int casterSlot, int targetSlot, int attackMagic, int damage)
        : m_caster(casterSlot), m_target(targetSlot), m_magic(attackMagic), m_damage(damage) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Apply(const QXFramework::Behaviour::Ptr& self);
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
    int m_magic;
    int m_damage;
    int m_amount = 0;
};

} // namespace Battle
