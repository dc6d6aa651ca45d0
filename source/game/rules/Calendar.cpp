/*
 * Adds daily income and a chance of a treasure to the villages players own, and weekly interest to
 * a player's savings. PayVillageIncome passes the caller's draw on to DrawVillageTreasure, so both
 * consume one random sequence. It does not ask VillageIncomeStopped, which is left to the caller.
 */
#include "game/rules/Calendar.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/TURN.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Money.h"
#include "game/rules/TreasureChanceTable.h"
#include "game/rules/Treasures.h"

#include <algorithm>

namespace Game {

namespace CalendarLocal {

constexpr int kPlayerOwners = 4;
constexpr int kStrikeStatus = 31;
constexpr int kVillageTotalLimit = 999999;
constexpr int kBossEventArea = 2;

} // namespace CalendarLocal

int DrawVillageTreasure(const DrawFunction& draw) {
    std::int32_t remaining = kTreasureWeightTotal;
    for (std::size_t j = 0; j < TreasureChanceTable.size() && remaining > 0; ++j) {
        // Taking each value modulo the weight left keeps an entry's chance at its share of the
        // total: with weights 10 and 30 out of 100, the second gets 90/100 x 30/90 = 30/100.
        const std::uint32_t v = draw();
        const std::int32_t weight = TreasureChanceTable[j].weight;
        if (weight > static_cast<std::int32_t>(v % static_cast<std::uint32_t>(remaining)))
            return static_cast<int>(j);
        remaining -= weight;
    }
    return kNoVillageTreasure;
}

bool VillageIncomeStopped(const GameWork::TURN& turn) {
    return turn.w_event == Event::kWeekStrike || (turn.story == CalendarLocal::kBossEventArea && turn.event != 0);
}

void PayVillageIncome(const DrawFunction& draw) {
    GameWork::WorldRecord& world = GameWork::World();
    const int players = GameWork::GetPlayerCount();
    for (GameWork::VILLAGE& village : world.villages) {
        const int owner = static_cast<int>(village.owner);
        if (owner >= CalendarLocal::kPlayerOwners || owner >= players) continue;
        if (GameWork::GetPlayerParam(owner).p.status[CalendarLocal::kStrikeStatus] != 0) continue;
        const std::int64_t total = std::int64_t(village.total) + village.income;
        village.total = static_cast<int>(std::clamp<std::int64_t>(total, 0, CalendarLocal::kVillageTotalLimit));
        const std::uint32_t r = draw();
        // Level 0 gives 4 in 100, level 24 certainty; a failed roll keeps the treasure already
        // held.
        if (r % 100 < village.lv * 4 + 4) village.trs = DrawVillageTreasure(draw);
    }
}

int SavingsInterest(int savings, bool vipBadge) {
    // Dividing first drops the part under 100: 1999 gives 19 x 3 = 57, or 95 with the badge.
    return savings / 100 * (vipBadge ? 5 : 3);
}

void PaySavingsInterest(int player) {
    GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
    if (param.savings == 0) return;
    const int interest = SavingsInterest(param.savings, GetTreasureCount(player, kInterestTreasure) != 0);
    AddCapped(param.savings, interest, 9, 0);
}

} // namespace Game
