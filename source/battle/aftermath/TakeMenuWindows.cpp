#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-ins until the take menu windows land: nothing is pushed or shown.
bool CoBedMain::BtEndStatWd(const BehaviourPtr&) { return false; }

bool CoBedMain::SdtWdInit(const BehaviourPtr&, int, int, const int*, const TextID*, int) { return false; }

bool CoBedMain::TakeCmdWdClr_(const BehaviourPtr&) { return false; }

void CoBedMain::DeadTakeHelpFunc(BehaviourPtr) {}

} // namespace Battle
