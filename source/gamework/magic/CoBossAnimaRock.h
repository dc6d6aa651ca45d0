// The villain's Block Rock falling onto its square (GameWork::Magic::BossAnimaRock): the rock of
// rock record `slot` (which already holds the square) drops 160 pixels onto it, the board shakes
// and a dust cloud rises. The dust's sprite set is read at once and erased at the end.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoBossAnimaRock : public QXFramework::Behaviour::Co {
public:
    explicit CoBossAnimaRock(int slot) : m_slot(slot) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kDrop, kDust, kEnd };
    int m_slot;
    int m_set = -1;
    int m_frames = 0;
};

} // namespace GameWork
