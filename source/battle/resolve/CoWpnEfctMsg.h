// The weapon's light of the action's effect code, shown when the offence is announced: a spark at
// the slot's weapon, the camera to the slot, and the text of the code with the name of the slot's
// weapon typed into the message window after the announcement (code 10, the Chance Blade, shows no
// text).
#pragma once

#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoWpnEfctMsg : public QXFramework::Behaviour::Co {
public:
    explicit CoWpnEfctMsg(int slot);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The text of an effect code, 0 none.
    static int TextOf(int effectCode);

private:
    int m_slot;
    std::string m_weaponName;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
