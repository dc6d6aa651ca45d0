/*
 * Walks a fixed list of items and settles on at most one. Once an item is chosen, the c.item == 0
 * guards stop later items from being considered, and because they stand first in their conditions,
 * usable is not asked for those items either. The answers come through the callbacks of the view,
 * so the order of the calls is part of the behaviour.
 */
#include "gamework/rules/CpuItemUse.h"

namespace GameWork {

namespace RulesCpuItemUseLocal {

constexpr int kBlackmail = 53;
constexpr int kWhiteArrow = 41;
constexpr int kPrimoPudding = 65;
constexpr int kGoldBug = 14;
constexpr int kCashSpin = 46;
constexpr int kTownWarp = 15;
constexpr int kStoreWarp = 16;
constexpr int kContract = 44;

// The owner code of a village the White Arrow is not aimed at while standing on it.
constexpr int kArrowRefusedOwner = 6;
constexpr int kVillageTarget = 100;
// The Gold Bug gamble: not for the leader; only when rich or deep in debt.
constexpr int kGambleRich = 50000;
constexpr int kGambleDebt = -100000;
constexpr int kCashSpinWeek = 30;
constexpr int kSunday = 6;
// The contract: the leader at least 5 levels and 4 times the total ahead.
constexpr int kContractLevels = 5;
constexpr int kContractTotals = 4;
constexpr int kPlayers = 4;

} // namespace RulesCpuItemUseLocal

CpuItemUseChoice ChooseCpuItemUse(const CpuItemUseView& v) {
    CpuItemUseChoice c;
    const auto pick = [&c](int item) { c.item = item; };
    if (v.usable(RulesCpuItemUseLocal::kBlackmail)) pick(RulesCpuItemUseLocal::kBlackmail);
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kWhiteArrow)) {
        // Asked before the village lookup and even when there turns out to be no village
        // underfoot; moving it would change the order of the callbacks.
        const bool wins = v.beatsFinalBoss();
        const int under = v.villageUnderPlayer();
        const bool underExists = under >= 0 && under < int(v.villageOwners.size());
        if (wins && underExists && v.villageOwners[std::size_t(under)] != RulesCpuItemUseLocal::kArrowRefusedOwner) {
            c.target = RulesCpuItemUseLocal::kVillageTarget + under;
            pick(RulesCpuItemUseLocal::kWhiteArrow);
        } else if (v.aimAtFinalBoss() == 0) {
            // Searches from the highest index down for another player's village. With owners {1,
            // 2, 0, 1}, player 0 standing on village 3, it skips 3 and 2 and aims at 101. If none
            // fits, no item is set and the later ones still get their turn.
            for (int i = int(v.villageOwners.size()) - 1; i >= 0; --i) {
                const int owner = v.villageOwners[std::size_t(i)];
                if (owner >= 0 && owner < RulesCpuItemUseLocal::kPlayers && owner != v.player && i != under) {
                    c.target = RulesCpuItemUseLocal::kVillageTarget + i;
                    pick(RulesCpuItemUseLocal::kWhiteArrow);
                    break;
                }
            }
        }
    }
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kPrimoPudding)) pick(RulesCpuItemUseLocal::kPrimoPudding);
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kGoldBug) && v.rank != 1 && (v.money > RulesCpuItemUseLocal::kGambleRich || v.money < RulesCpuItemUseLocal::kGambleDebt))
        pick(RulesCpuItemUseLocal::kGoldBug);
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kCashSpin) && v.week > RulesCpuItemUseLocal::kCashSpinWeek) pick(RulesCpuItemUseLocal::kCashSpin);
    // Runs even when an item is already chosen, so the survey takes place once on every call.
    const int candidates = v.survey();
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kTownWarp) && candidates == 0) pick(RulesCpuItemUseLocal::kTownWarp);
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kStoreWarp) && candidates == 0 && v.day != RulesCpuItemUseLocal::kSunday) pick(RulesCpuItemUseLocal::kStoreWarp);
    if (c.item == 0 && v.usable(RulesCpuItemUseLocal::kContract) && v.leader >= 0) {
        // Both leads are needed. At level 10 with a total of 5000, the leader must have at least
        // level 15 and a total of 20000.
        const int points = (v.leaderLevel >= v.level + RulesCpuItemUseLocal::kContractLevels ? 1 : 0) +
                           (v.leaderTotal >= RulesCpuItemUseLocal::kContractTotals * v.total ? 1 : 0);
        if (points == 2) pick(RulesCpuItemUseLocal::kContract);
    }
    return c;
}

} // namespace GameWork
