// The Iron-Slicing Sword's closing coroutine: the opponent loses one piece of its equipment
// (Battle::BattleBehaviour::BtLostWeapon, which tells the loss); it ends when it runs again.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCZantetsu : public QXFramework::Behaviour::Co {
public:
    explicit CoSCZantetsu(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_other = 1;
};

} // namespace Battle
