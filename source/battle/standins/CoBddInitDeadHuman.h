// Stand-in for the defeated player character's sequence of the battle aftermath: it shows nothing
// and finishes in its first step.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBddInitDeadHuman : public QXFramework::Behaviour::Co {
public:
    explicit CoBddInitDeadHuman(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

    int Slot() const { return m_slot; }

private:
    int m_slot;
};

} // namespace Battle
