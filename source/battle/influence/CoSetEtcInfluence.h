// What a landed physical blow (finisher or attack, damage 0 or more) does besides its damage, in
// this order: a Neck Strike or Equipment Strike armed by an earlier special skill; the money
// weapons (Joker Sword, Lucky Mallet); unless the defender has fallen or been revived by now, the
// status and breaking weapons; the sickness carried by monster row 173; the Toy Shield that breaks.
// The weapon rules hold only for a player character in a main slot that struck the blow itself.
#pragma once

#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSetEtcInfluence : public QXFramework::Behaviour::Co {
public:
    CoSetEtcInfluence(PL_ODER* action, int damage, BT_C actingCommand)
        : m_action(action), m_damage(damage), m_command(actingCommand) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Landed() const { return (m_command == BT_C_FINISHER || m_command == BT_C_ATTACK) && m_damage >= 0; }
    // The acting fighter is a player character in a main slot and struck the blow itself.
    bool OwnWeaponBlow() const;
    unsigned int ActingWeapon() const;

    bool Strikes(const QXFramework::Behaviour::Ptr& self);
    bool MoneyWeapons(const QXFramework::Behaviour::Ptr& self);
    bool WeaponSpecials(const QXFramework::Behaviour::Ptr& self);
    bool Sickness(const QXFramework::Behaviour::Ptr& self);
    bool ToyShield(const QXFramework::Behaviour::Ptr& self);
    // Runs the steps from `step` on until one has pushed something to wait for.
    bool From(const QXFramework::Behaviour::Ptr& self, int step);
    bool Finish() {
        m_resume = kFinished;
        return false;
    }

    PL_ODER* m_action;
    int m_damage;
    BT_C m_command;
    int m_amount = 0;
    int m_status = -1;
};

} // namespace Battle
