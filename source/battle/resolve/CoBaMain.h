// The presentation of one blow, pushed by Battle::BaMain; see BaMain.h.
#pragma once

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
