// The goddess's menu: the acting player picks one of the other participants in window slot 5, its
// partner shown as the extension row. Its pad chooses online; a computer's row is drawn from
// CRandom. The pick (or -1 when the menu was cancelled) goes to the event's goddessPartner.
#pragma once

#include "event/alliance/Event_40.h"

#include <array>

namespace Event {

class Event_40::CoWho : public QXFramework::Behaviour::Co {
public:
    static constexpr int kSlot = 5;

    explicit CoWho(Event_40& event);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int RowCount() const { return m_rowCount; }
    int RowPlayer(int row) const { return m_rows[std::size_t(row)]; }

private:
    Event_40& m_event;
    int m_acting;
    std::array<int, kMaxParticipants> m_rows{-1, -1, -1, -1};
    int m_rowCount = 0;
    int m_line = 0;
    int m_window = 0;
};

} // namespace Event
