/*
 * Keeps a single static record, handed out by reference and reset by assignment, so references
 * taken earlier stay valid.
 */
#include "battle/aftermath/BedTakeWork.h"

namespace Battle {

namespace BedTakeWorkLocal {

BedTakeWork s_work;

} // namespace BedTakeWorkLocal

BedTakeWork& TakeWork() { return BedTakeWorkLocal::s_work; }

void ResetTakeWork() { BedTakeWorkLocal::s_work = BedTakeWork{}; }

} // namespace Battle
