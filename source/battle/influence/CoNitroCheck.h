// The Nitroglycerin check after an action: a player character still standing after a landed
// physical blow (and not revived or felled by it) draws one number; on a low byte of 51 or less a
// player who carries Nitroglycerin (item 52) loses it and blows up with it (Battle::CoBattleNitro).
#pragma once

#include "battle/rules/state/BT_C.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoNitroCheck : public QXFramework::Behaviour::Co {
public:
    CoNitroCheck(BT_C attackerCommand, int defenderSlot, int attackerSlot, int damage)
        : m_command(attackerCommand), m_defender(defenderSlot), m_attacker(attackerSlot), m_damage(damage) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    BT_C m_command;
    int m_defender;
    int m_attacker;
    int m_damage;
};

} // namespace Battle
