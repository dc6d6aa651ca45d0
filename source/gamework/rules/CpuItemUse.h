// Which special item a computer player uses before it moves: the items whose use is a decision of
// its own (blackmail, the White Arrow, the pudding, gambling, warps, the contract), in that order
// of priority. What the rule asks of the running game (whether an item may be used now, the win
// estimate against the final boss, the aim at the boss's square, the square survey) are questions
// asked in the rule's order, only when the rule needs them, so their draws keep the game's order.
#pragma once

#include <functional>
#include <vector>

namespace GameWork {

struct CpuItemUseView {
    // Held and may be used now (the quiet use check), for an item id.
    std::function<bool(int item)> usable;
    // The player would beat the final boss.
    std::function<bool()> beatsFinalBoss;
    // The village under the player (-1 none), read again when the White Arrow is considered.
    std::function<int()> villageUnderPlayer;
    // The aim at the final boss's square: 0 when other players stand on it.
    std::function<int()> aimAtFinalBoss;
    // Runs the square survey of the roll's reach and returns its candidate squares.
    std::function<int()> survey;

    int player = 0;
    int rank = 0;
    int money = 0;
    int level = 0;
    int total = 0;
    int week = 0;
    int day = 0;
    // The owners of the villages in play (index = village).
    std::vector<int> villageOwners;
    // The leader (another player ranked 1; -1 none), its level and its total.
    int leader = -1;
    int leaderLevel = 0;
    int leaderTotal = 0;
};

struct CpuItemUseChoice {
    // The item to use, 0 none.
    int item = 0;
    // The CPU target word for an item aimed at a village: 100 + village; -1 untouched.
    int target = -1;
};

CpuItemUseChoice ChooseCpuItemUse(const CpuItemUseView& view);

} // namespace GameWork
