/*
 * Draws one of the held treasures at random and lowers or empties its entry; the outcome goes to
 * lossResult, as the return value is false either way.
 */
#include "battle/standins/Death.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"
#include "game/rules/Treasures.h"

namespace GameWork {

int Death::lossResult = 0;

bool Death::lose_treasure(QXFramework::Behaviour&, int player, int, int all) {
    auto& trs = GetPlayerParam(player).trs;
    int held = 0;
    for (unsigned int entry : trs)
        if ((entry & Game::kTreasureCountMask) != 0) ++held;
    lossResult = 0;
    if (held == 0) return false;

    // The draw counts held entries only: with entries 2, 5 and 9 held and pick 1, entry 2 is
    // passed over and entry 5 is taken.
    int pick = int(CRandom::Rand() % unsigned(held));
    for (unsigned int& entry : trs) {
        const unsigned int count = entry & Game::kTreasureCountMask;
        if (count == 0 || pick-- != 0) continue;
        const unsigned int flag = entry & Game::kTreasureFlag;
        if (all == 0) {
            // The count is at least 1 here, so the subtraction cannot borrow into the flag bit.
            entry = (count - 1) | flag;
            trs[93] |= Game::kTreasureFlag;
        } else {
            entry = flag;
        }
        break;
    }
    lossResult = -1;
    return false;
}

} // namespace GameWork
