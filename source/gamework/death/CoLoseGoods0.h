// One possession after an ordinary death. A chain of draws offers, in turn, a village, a treasure,
// field magic, items, money and equipment; each draw that succeeds runs that loss and the chain
// ends as soon as something was taken. Up to three passes; a draw is made only where the chain
// gets to it.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoLoseGoods0 : public QXFramework::Behaviour::Co {
public:
    explicit CoLoseGoods0(int player) : m_player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_player;
    int passCount = 0;
    // The next step of the pass, 0-5.
    int m_step = 0;
};

} // namespace GameWork
