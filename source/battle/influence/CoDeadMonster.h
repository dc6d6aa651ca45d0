// A fallen monster's end: the last words of three monster rows (row 180 only late in the story),
// then, once its pieces have burst, a wait of 60 frames divided by the frame divisor.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoDeadMonster : public QXFramework::Behaviour::Co {
public:
    explicit CoDeadMonster(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
    int m_wait = 0;
};

} // namespace Battle
