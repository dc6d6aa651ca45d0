// The defeat of a fallen fighter, the others hidden meanwhile: a player character is put back on its
// spot under a camera that swings below it, waits a moment (60 frames, whatever the battle speed)
// and hands over to the aftermath's defeat sequence (Battle::CoBddInitDeadHuman); a
// monster bursts (Battle::CoDeadMonster). Each is waited for.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoDeadDirection : public QXFramework::Behaviour::Co {
public:
    explicit CoDeadDirection(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
    int m_wait = 0;
};

} // namespace Battle
