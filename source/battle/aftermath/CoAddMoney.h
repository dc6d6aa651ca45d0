// Announces money that has just been added to a fighter: "... acquired nG!", then the fighter's
// current cash.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoAddMoney : public QXFramework::Behaviour::Co {
public:
    CoAddMoney(int slot, int amount) : m_slot(slot), m_amount(amount) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
    int m_amount;
};

} // namespace Battle
