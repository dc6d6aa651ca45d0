#include "battle/aftermath/BedTakeWork.h"

namespace Battle {

namespace {

BedTakeWork s_work;

} // namespace

BedTakeWork& TakeWork() { return s_work; }

void ResetTakeWork() { s_work = BedTakeWork{}; }

} // namespace Battle
