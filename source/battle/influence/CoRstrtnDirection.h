// The restoration of a fighter that an item revived when its HP reached 0: its face and rising
// animation, the camera closing in, sound 144, then the revival sequence (Battle::CoBattleRevive)
// with the restore code, waited for.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoRstrtnDirection : public QXFramework::Behaviour::Co {
public:
    CoRstrtnDirection(int slot, int restoreCode) : m_slot(slot), m_restoreCode(restoreCode) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
    int m_restoreCode;
};

} // namespace Battle
