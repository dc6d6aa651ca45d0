// The presentation of one blow. Stand-in of the presentation: no announcement, pose or camera; the
// direction of the action runs on a copy of the action record, except for the command nothing,
// which has no direction.
#pragma once

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoBaMain : public QXFramework::Behaviour::Co {
public:
    CoBaMain(const PL_ODER& action, int damage) : m_action(action), m_damage(damage) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    PL_ODER m_action;
    int m_damage;
};

} // namespace Battle
