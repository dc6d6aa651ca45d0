#include "event/rules/AllianceRules.h"

namespace Event::AllianceRules {

int AllianceLength(int period) {
    return period == 0 ? 42 : period == 1 ? 14 : 0;
}

// The operations and the deal are filled in by the alliance rules' own change; until then they do
// nothing, which no caller reaches while the alliance event is not in the factory.
void unStart(int, int, int) {}
void unExtend(int, int, int) {}
void unChange(int, int, int) {}
void unChangeBoth(int, int, int) {}
void unLeave(int, int) {}
int unTreasureTotal(int) {
    return 0;
}
int ClampToKind10(int value) {
    return value >= 0 && value <= 9 ? value : 10;
}

} // namespace Event::AllianceRules
