// The loss of a village: one of the player's villages, drawn among them in village-number order, is
// announced and then goes back to nobody at level 0 with its base income and development price.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoLoseVillage : public QXFramework::Behaviour::Co {
public:
    CoLoseVillage(int player, int flags) : m_player(player), m_flags(flags) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_player;
    int m_flags;
    int m_village = -1;
};

} // namespace GameWork
