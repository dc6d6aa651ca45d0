// One goal of a computer player's turn: what it wants (kind) and what the goal carries (param: an
// item or magic to use, a continent to travel to, a shop to visit; 0 when the kind carries nothing).
#pragma once

namespace GameWork {

enum CpuGoalKind : int {
    kGoalNone = 0,
    kGoalHeal = 1,
    kGoalCure = 2,
    kGoalLevelUp = 3,
    kGoalMoney = 4,
    kGoalBuyItems = 5,
    kGoalBuyMagic = 6,
    kGoalBuyArms = 7,
    kGoalBuyBattleMagic = 8,
    kGoalSellTreasure = 9,
    kGoalFinalBoss = 10,
    kGoalTakeVillage = 11,
    kGoalStory = 12,
    kGoalAttack = 13, // a check only: it yields UseItem or CastMagic goals
    kGoalOpenChest = 14,
    kGoalSellGoods = 15,
    kGoalUseItem = 16,
    kGoalCastMagic = 17,
    kGoalDeposit = 18,
    kGoalDevilAttack = 19, // the devil's attack on a player
    kGoalDevilNear = 20,
    kGoalLeaveArea = 21,
    kGoalDeliver = 22,
    kGoalCasino = 23,
};

struct CpuGoal {
    int kind = 0;
    int param = 0;

    bool operator==(const CpuGoal&) const = default;
};

} // namespace GameWork
