// Everything movable after a disaster: all items and all field magic, then all money, each with its
// message, and then one more possession by a chain of draws that offers, in turn, a village, a whole
// stack of one treasure and equipment (up to three passes, ending once something was taken).
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoLoseGoods1 : public QXFramework::Behaviour::Co {
public:
    explicit CoLoseGoods1(int player) : m_player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_player;
    int passCount = 0;
    // The next step of the pass, 0-2.
    int m_step = 0;
};

} // namespace GameWork
