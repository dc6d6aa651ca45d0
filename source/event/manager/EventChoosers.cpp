// Stand-in bodies until the choosers land: no event is chosen.
#include "event/manager/EventChoosers.h"
#include "event/manager/EventManager.h"

namespace Event {

int EventManager::ChooseLandingEvent(EventManager&) {
    return -1;
}
int EventManager::ChooseWeeklyEvent(bool) {
    return -1;
}
void CountVillages() {}
bool AnyPlayerControlled() {
    return false;
}
bool ItemEventBlocked(int) {
    return true;
}
bool EnoughFreePlayers() {
    return false;
}

} // namespace Event
