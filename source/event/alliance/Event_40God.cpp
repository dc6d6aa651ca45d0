#include "event/alliance/Event_40.h"

namespace Event {

bool Event_40::god(const QXFramework::Behaviour::Ptr&) {
    return false;
}

bool Event_40::entryPLW(const QXFramework::Behaviour::Ptr&, int, int, int, int) {
    return false;
}

void Event_40::putPiece(int, int, int, int, int, int) {}

void Event_40::UnionPieceHook(QXFramework::Behaviour::Ptr) {}

} // namespace Event
