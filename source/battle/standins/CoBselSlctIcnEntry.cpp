/*
 * An empty step that changes no state and shows nothing.
 */
#include "battle/standins/CoBselSlctIcnEntry.h"

namespace Battle {

void CoBselSlctIcnEntry::Step(const QXFramework::Behaviour::Ptr&) {}

} // namespace Battle
