// Bringing one combatant onto the stage: waits for its model loader, places and lights its model,
// makes its shadow, optionally fades it in and turns the camera to it. Started by
// BattleBehaviour::BtInitBPlayer; the caller yields until its stack is back to it.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

struct BattleSlot;

class CoBtInitBPlayer : public QXFramework::Behaviour::Co {
public:
    // slot 0-3 (the slots with a model loader); waitLoad is kept but the loader wait always happens.
    CoBtInitBPlayer(int slot, bool fadeIn, bool waitLoad);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
    bool m_fadeIn;
    [[maybe_unused]] bool m_waitLoad;
    BattleSlot* m_battleSlot;
};

} // namespace Battle
