// Stand-in for the sleep beast: a player who carried the beast wakes at once (its sleep counter,
// status entry 1, is cleared) and nothing is shown. Finishes in its first step.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBattleInn : public QXFramework::Behaviour::Co {
public:
    explicit CoBattleInn(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

private:
    int m_slot;
};

} // namespace Battle
