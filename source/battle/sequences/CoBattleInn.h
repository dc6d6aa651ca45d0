// The sleep beast: attack magic 13 hit a player who carried the beast (the caller has taken the
// item away). Instead of falling asleep, the beast comes out, eats the sleep and goes: the fighter's
// sleep counter is cleared and the fighter wakes, with message 455. Pushed by the attack-magic
// influence; the caller yields until it ends.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBattleInn : public QXFramework::Behaviour::Co {
public:
    explicit CoBattleInn(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Slot() const { return m_slot; }

private:
    enum Resume : int { kBegin = 0, kAwake, kDone };

    int m_slot;
};

} // namespace Battle
