// A choosing step's entry window of one player: its rank, name, level, attack and defence, its
// character's face and the two stat marks, opened without waiting.
#pragma once

#include "event/alliance/Event_40.h"

namespace Event {

class Event_40::CoEntryPLW : public QXFramework::Behaviour::Co {
public:
    CoEntryPLW(int slot, int player, int column, int row) : m_slot(slot), m_player(player), m_column(column), m_row(row) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
    int m_player;
    int m_column;
    int m_row;
};

} // namespace Event
