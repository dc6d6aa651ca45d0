// The loss of equipment: three draws in turn offer the weapon, the armour and the shield, each
// taken only when worn; when none is taken, a fourth draw is made all the same and the battle magic
// (attack magic with its uses and defence magic together) goes. Equipment is taken after its
// message has been read; the battle magic before its message.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoLoseArms : public QXFramework::Behaviour::Co {
public:
    CoLoseArms(int player, int flags) : m_player(player), m_flags(flags) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_player;
    int m_flags;
    // The goods category of the equipment taken after the message (0 none).
    int m_category = 0;
};

} // namespace GameWork
