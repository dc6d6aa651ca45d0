/*
 * Forwards the event's alliance operations to AllianceRules; the event itself contributes only its
 * allianceLength, which the starting, extending and changing calls pass as the last argument.
 */
#include "event/alliance/Event_40.h"

#include "event/rules/AllianceRules.h"

namespace Event {

void Event_40::unStart(int a, int b) {
    AllianceRules::unStart(a, b, allianceLength);
}
void Event_40::unExtend(int a, int b) {
    AllianceRules::unExtend(a, b, allianceLength);
}
void Event_40::unChange(int a, int b) {
    AllianceRules::unChange(a, b, allianceLength);
}
void Event_40::unChangeBoth(int a, int b) {
    AllianceRules::unChangeBoth(a, b, allianceLength);
}
// Leaving takes no length, so allianceLength is not passed.
void Event_40::unLeave(int a, int b) {
    AllianceRules::unLeave(a, b);
}
int Event_40::unTreasureTotal(int p) {
    return AllianceRules::unTreasureTotal(p);
}
int Event_40::ClampToKind10(int value) {
    return AllianceRules::ClampToKind10(value);
}

} // namespace Event
