#include "gamework/death/Death.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"
#include "game/rules/Treasures.h"

namespace GameWork {

// Stand-ins until the losses land: lose_treasure takes with the draw of the real loss and shows
// nothing; the others take nothing and draw nothing.
bool Death::lose_goods0(QXFramework::Behaviour&, int) {
    lossResult = 0;
    return false;
}

bool Death::lose_goods1(QXFramework::Behaviour&, int) {
    lossResult = 0;
    return false;
}

bool Death::lose_treasure(QXFramework::Behaviour&, int player, int, int all) {
    auto& trs = GetPlayerParam(player).trs;
    int held = 0;
    for (unsigned int entry : trs)
        if ((entry & Game::kTreasureCountMask) != 0) ++held;
    lossResult = 0;
    if (held == 0) return false;

    int pick = int(CRandom::Rand() % unsigned(held));
    for (unsigned int& entry : trs) {
        const unsigned int count = entry & Game::kTreasureCountMask;
        if (count == 0 || pick-- != 0) continue;
        const unsigned int flag = entry & Game::kTreasureFlag;
        if (all == 0) {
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

bool Death::lose_item(QXFramework::Behaviour&, int, int, int) {
    lossResult = 0;
    return false;
}

bool Death::lose_magic(QXFramework::Behaviour&, int, int, int) {
    lossResult = 0;
    return false;
}

bool Death::lose_money(QXFramework::Behaviour&, int, int, int) {
    lossResult = 0;
    return false;
}

bool Death::lose_village(QXFramework::Behaviour&, int, int) {
    lossResult = 0;
    return false;
}

bool Death::lose_arms(QXFramework::Behaviour&, int, int) {
    lossResult = 0;
    return false;
}

} // namespace GameWork
