// The current cash of a slot's fighter: "Current Cash: " typed into the message window, then the
// amount (a leading minus for debt) shown with the given flags.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtMsgNowMoney : public QXFramework::Behaviour::Co {
public:
    CoBtMsgNowMoney(int slot, int flags) : m_slot(slot), m_flags(flags) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kType = 0, kAmount, kDone };

    int m_slot;
    int m_flags;
};

} // namespace Battle
