/*
 * Defines the one work block, constant-initialised so that it is ready before any dynamic
 * initialiser runs, and a reset that puts its per-turn fields back to their declared start values.
 */
#include "gamework/cpu/CpuWork.h"

namespace GameWork {

constinit CpuWork CpuWorkBlock{};

void CpuWork::ResetTurn() {
    presetWheels.fill(-1);
    healWish = 0;
    itemStockWish = 0;
    treasureSaleWish = 0;
    itemBrowseWish = 0;
    magicStockWish = 0;
    magicBrowseWish = 0;
    armsStockWish = 0;
    armsBrowseWish = 0;
    depositWish = 0;
    withdrawWish = 0;
    bankAttackWish = 0;
    tripFunds = 0;
    castleChurchWish = 0;
    targetX = -1;
    targetY = -1;
    useItemIndex = -1;
    useMagicIndex = -1;
    tripContinent = -1;
}

} // namespace GameWork
