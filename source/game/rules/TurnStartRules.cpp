/*
 * Normalises one player's status words, flags and return point, then updates the last-place
 * counter of the player whose turn begins. The second function settles the long-last bit before it
 * applies the devil's growth to the same counter, so that growth reaches the bit at a later call
 * at the earliest.
 */
#include "game/rules/TurnStartRules.h"

#include "foundation/records/PlayerParam.h"

#include <algorithm>

namespace Game {

bool NormalisePlayerAtTurnStart(GameWork::PlayerParam& player, bool isCurrent, bool justLoaded) {
    GameWork::Param& p = player.p;
    if (p.status[9] != 0) p.status[9] = 1;
    if (p.status[8] != 0) p.status[8] = 1;
    if (player.escape != 0 && p.status[23] == 0) p.status[23] = 1;
    if (!justLoaded && p.puppet == 1) {
        p.puppet = 0;
        p.status[29] = -1;
        player.com = player.p_com;
    }
    if (p.map < 4) {
        player.in_ct = 0;
        player.in_x = 0;
        player.in_y = 0;
    }
    bool figureChanged = false;
    // The bit is cleared as it is taken, so one request gives one true return.
    if (player.flg & PlayerFlag::kFigurePending) {
        player.flg &= ~PlayerFlag::kFigurePending;
        p.type = player.w_type;
        figureChanged = true;
    }
    if (!justLoaded && isCurrent) player.flg &= ~PlayerFlag::kTurnStartCleared;
    return figureChanged;
}

void ApplyTurnStartRules(GameWork::PlayerParam& current, int playerCount, int treasureHanded,
                         bool justLoaded) {
    if (current.p.type != 8) current.biri_cnt = int(current.rank) == playerCount ? current.biri_cnt + 1 : 0;
    if (current.biri_cnt >= kLongLastTurns && current.union_p == -1)
        current.flg |= PlayerFlag::kLongLast;
    else
        current.flg &= ~PlayerFlag::kLongLast;
    if ((current.flg & PlayerFlag::kDevil) && !justLoaded) {
        current.p.status[10] = 5;
        current.flg &= ~PlayerFlag::kDevilGaugeCleared;
        // A devil whose counter stands at 98 with a treasureHanded of 1 gets 104, which the next
        // line cuts to 100.
        current.biri_cnt += treasureHanded == 0 ? 9 : treasureHanded == 1 ? 6 : 4;
        current.biri_cnt = std::min(current.biri_cnt, kDevilGaugeMax);
    }
}

} // namespace Game
