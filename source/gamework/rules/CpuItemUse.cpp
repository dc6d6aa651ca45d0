#include "gamework/rules/CpuItemUse.h"

namespace GameWork {

namespace {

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

} // namespace

CpuItemUseChoice ChooseCpuItemUse(const CpuItemUseView& v) {
    CpuItemUseChoice c;
    const auto pick = [&c](int item) { c.item = item; };
    if (v.usable(kBlackmail)) pick(kBlackmail);
    if (c.item == 0 && v.usable(kWhiteArrow)) {
        const bool wins = v.beatsFinalBoss();
        const int under = v.villageUnderPlayer();
        const bool underExists = under >= 0 && under < int(v.villageOwners.size());
        if (wins && underExists && v.villageOwners[std::size_t(under)] != kArrowRefusedOwner) {
            c.target = kVillageTarget + under;
            pick(kWhiteArrow);
        } else if (v.aimAtFinalBoss() == 0) {
            for (int i = int(v.villageOwners.size()) - 1; i >= 0; --i) {
                const int owner = v.villageOwners[std::size_t(i)];
                if (owner >= 0 && owner < kPlayers && owner != v.player && i != under) {
                    c.target = kVillageTarget + i;
                    pick(kWhiteArrow);
                    break;
                }
            }
        }
    }
    if (c.item == 0 && v.usable(kPrimoPudding)) pick(kPrimoPudding);
    if (c.item == 0 && v.usable(kGoldBug) && v.rank != 1 && (v.money > kGambleRich || v.money < kGambleDebt))
        pick(kGoldBug);
    if (c.item == 0 && v.usable(kCashSpin) && v.week > kCashSpinWeek) pick(kCashSpin);
    const int candidates = v.survey();
    if (c.item == 0 && v.usable(kTownWarp) && candidates == 0) pick(kTownWarp);
    if (c.item == 0 && v.usable(kStoreWarp) && candidates == 0 && v.day != kSunday) pick(kStoreWarp);
    if (c.item == 0 && v.usable(kContract) && v.leader >= 0) {
        const int points = (v.leaderLevel >= v.level + kContractLevels ? 1 : 0) +
                           (v.leaderTotal >= kContractTotals * v.total ? 1 : 0);
        if (points == 2) pick(kContract);
    }
    return c;
}

} // namespace GameWork
