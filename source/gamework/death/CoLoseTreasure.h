// The loss of a treasure: one of the treasure kinds the player holds, drawn in kind order, is
// announced and then taken, one piece of it or (all) the whole stack. The flag bit of the entry
// stays; taking one piece also marks entry 93, as every change of the treasure counts does. The
// player's own treasures are taken even in an alliance.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoLoseTreasure : public QXFramework::Behaviour::Co {
public:
    CoLoseTreasure(int player, int flags, int all) : m_player(player), m_flags(flags), m_all(all) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_player;
    int m_flags;
    int m_all;
    int m_kind = -1;
};

} // namespace GameWork
