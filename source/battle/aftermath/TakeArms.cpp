#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-ins until the equipment list lands: nothing is taken or shown.
bool CoBedMain::TakeArms(const BehaviourPtr&, int, int, int) {
    TakeWork().armsTaken = 0;
    return false;
}

bool CoBedMain::BtaEnd(const BehaviourPtr&, int, int) { return false; }

void CoBedMain::TakeArmsListWd(const BehaviourPtr&, const GameWork::PlayerParam&, int, bool filled[5]) {
    for (int row = 0; row < 5; ++row) filled[row] = false;
}

void CoBedMain::TakeArmsParamWd(const BehaviourPtr&, int, int, int, int) {}

void CoBedMain::TakeArmsCursorFunc(BehaviourPtr) {}

} // namespace Battle
