// The revival of a fighter that a carried item brought back when its HP reached 0: the records
// already hold the revival (the damage rule did it), so the sequence presents it and names the item:
// restore code 2 the Revival (goods item 3) was used up, 3 the Resurrector (item 59) revived the
// fighter, 4 the Resurrector revived it and vanished (message 529). Pushed by the restoration of
// the direction; the caller yields until it ends.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBattleRevive : public QXFramework::Behaviour::Co {
public:
    CoBattleRevive(int slot, int restoreCode) : m_slot(slot), m_restoreCode(restoreCode) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Slot() const { return m_slot; }
    int RestoreCode() const { return m_restoreCode; }
    // The goods item that revived the fighter for a restore code.
    static unsigned int RevivalItem(int restoreCode);

private:
    enum Resume : int { kBegin = 0, kCameraDone, kNamed, kClosed, kDone };

    int m_slot;
    int m_restoreCode;
};

} // namespace Battle
