#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-ins until the belongings list lands: nothing is picked or taken.
bool CoBedMain::SelectBelong(const BehaviourPtr&, int, int, int, int, bool, int*) {
    TakeWork().pickedCount = 0;
    return false;
}

bool CoBedMain::TakeBelong(const BehaviourPtr&, int, int, int, int, bool) {
    TakeWork().takenCount = 0;
    return false;
}

void CoBedMain::SelectBelongItemHelp(BehaviourPtr) {}

void CoBedMain::SelectBelongMagicHelp(BehaviourPtr) {}

} // namespace Battle
