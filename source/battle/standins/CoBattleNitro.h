// Stand-in for the Nitroglycerin explosion: the explosive deals 9999 damage to its holder, with the
// other slot's fighter as the one who dealt it (Game::DamageFighter, whose result is not used
// here), and the speed setting is left at the battle's own 0x102; nothing is shown. Finishes in its
// first step.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBattleNitro : public QXFramework::Behaviour::Co {
public:
    CoBattleNitro(int holderSlot, int otherSlot) : m_holder(holderSlot), m_other(otherSlot) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

private:
    int m_holder;
    int m_other;
};

} // namespace Battle
