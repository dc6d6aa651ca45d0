/*
 * Chooses one gift per call by testing the player's records in a fixed order, applies it and
 * returns the text to show with it. Being broke comes first, then a missing weapon, armour or
 * shield, then goods in hand, and the stat points are the last resort. Each branch recalculates
 * after its change, so derived values follow the new records.
 */
#include "game/rules/LastPlaceGifts.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <algorithm>

namespace Game {

namespace LastPlaceGiftsLocal {

constexpr TextID kMoneyText = 2997, kWeaponText = 2998, kArmorText = 2999, kShieldText = 3000,
                 kStatsText = 3001;
constexpr int kStatCap = 999;
constexpr int kMoneyPerWeek = 1000;

void AddPoint(int& stat) {
    // A stat already above the cap stays as it is instead of being pulled down: 998 gives 999, 999
    // stays, 1200 stays.
    stat = std::min(stat + 1, std::max(stat, kStatCap));
}

} // namespace LastPlaceGiftsLocal

LastPlaceGift GiveLastPlaceGift(int player) {
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
    GameWork::Param& p = pp.p;
    const GameWork::TURN& turn = GameWork::World().turn;
    // The story value is clamped to the table's rows 0-10, so one outside them uses the nearest
    // row.
    const auto& row =
        LastPlaceGiftTable[std::size_t(std::clamp(turn.story, 0, int(LastPlaceGiftTable.size()) - 1))];
    const auto money = [&] {
        const int amount = int(turn.week) * LastPlaceGiftsLocal::kMoneyPerWeek;
        // The gift reports the full amount even when the limit cuts what is added. Week 12 gives
        // 12000.
        AddCapped(p.money, amount, 9, 1);
        RecalcAllPlayers();
        return LastPlaceGift{LastPlaceGiftsLocal::kMoneyText, amount, 0};
    };
    if (p.money <= 0) return money();
    if (pp.weapon == 0) {
        pp.weapon = unsigned(row[0]);
        CalcFighterParam(player);
        return {LastPlaceGiftsLocal::kWeaponText, 0, GameWork::WeaponTable[std::size_t(row[0])].name};
    }
    if (pp.armor == 0) {
        pp.armor = unsigned(row[1]);
        CalcFighterParam(player);
        return {LastPlaceGiftsLocal::kArmorText, 0, GameWork::ArmorTable[std::size_t(row[1])].name};
    }
    if (pp.shield == 0) {
        pp.shield = unsigned(row[2]);
        CalcFighterParam(player);
        return {LastPlaceGiftsLocal::kShieldText, 0, GameWork::ShieldTable[std::size_t(row[2])].name};
    }
    // Reached only with money and all three pieces of equipment; any item or magic then means
    // money again.
    if (pp.n_item != 0 || pp.n_magic != 0) return money();
    for (int* stat : {&p.b_atk, &p.b_def, &p.b_spd, &p.b_mgc, &pp.b_phy})
        LastPlaceGiftsLocal::AddPoint(*stat);
    CalcFighterParam(player);
    return {LastPlaceGiftsLocal::kStatsText, 0, 0};
}

} // namespace Game
