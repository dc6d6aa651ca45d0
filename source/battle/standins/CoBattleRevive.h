// Stand-in for the revival sequence of a fighter that an item brought back: the records already
// hold the revival, so it shows nothing and finishes in its first step. The restore code (2, 3 or
// 4) is kept for those who look at it.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBattleRevive : public QXFramework::Behaviour::Co {
public:
    CoBattleRevive(int slot, int restoreCode) : m_slot(slot), m_restoreCode(restoreCode) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

    int Slot() const { return m_slot; }
    int RestoreCode() const { return m_restoreCode; }

private:
    int m_slot;
    int m_restoreCode;
};

} // namespace Battle
