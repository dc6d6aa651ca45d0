// The loss of money: the money divided by the divisor (rounded toward zero, at least 1 G) is
// announced and then taken. A player with no money, or in debt, loses nothing.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoLoseMoney : public QXFramework::Behaviour::Co {
public:
    CoLoseMoney(int player, int divisor, int flags) : m_player(player), m_divisor(divisor), m_flags(flags) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_player;
    int m_divisor;
    int m_flags;
    int m_amount = 0;
};

} // namespace GameWork
