// The weapon specials at the start of an action: the acting fighter's weapon may raise or cut its AT
// for the action or change the acting command, and the defender's Dennis Rod may force its side to
// surrender. The effect code of the action starts at 0 here. A light that changed a command is
// announced with the weapon's and the fighter's names.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoWeaponEffect : public QXFramework::Behaviour::Co {
public:
    CoWeaponEffect(int actingSide, int otherSide) : m_acting(actingSide), m_other(otherSide) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Shows a light's text with the slot's weapon name and fighter name; false when nothing waits.
    bool ShowLight(const QXFramework::Behaviour::Ptr& self, int slot, int text);

    int m_acting;
    int m_other;
    int m_actingLight = 0;
    int m_defendingLight = 0;
    std::string m_weaponName;
    std::string m_fighterName;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
