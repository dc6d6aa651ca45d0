/*
 * Carries out the losses of a battle directly on the fighters' records. Items, magic and equipment
 * belong to player slots, found through SlotPlayer, while money is taken from the param record of
 * either kind of slot. Only the money scramble starts a coroutine; the other operations finish
 * within the call and return false.
 */
#include "battle/standins/BattleServices.h"

#include "battle/rules/InfluenceRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/services/CoBaZenitakeCom.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>
#include <cstdint>

namespace Battle {

namespace {

constexpr unsigned int kDevilClass = 8;

// The player record of a slot's fighter, null for a monster slot.
GameWork::PlayerParam* SlotPlayer(int slot) {
    const BattleSlot* s = GetSlot(slot);
    // Callers must test the result, since a slot of another kind has no player record.
    if (s->kind != 1) return nullptr;
    return &GameWork::GetPlayerParam(s->fighter);
}

} // namespace

bool BaZenitakeCom(QXFramework::Behaviour& behaviour, GameWork::Param* thief, GameWork::Param* victim, int amount) {
    behaviour.GetCoroutines().Start(
        std::allocate_shared<CoBaZenitakeCom>(QX::Allocator<CoBaZenitakeCom>(), thief, victim, amount));
    return true;
}

bool BtClearBelong(QXFramework::Behaviour&, int slot, int lossMask, bool) {
    if (GameWork::PlayerParam* player = SlotPlayer(slot)) {
        if (lossMask & kLoseItems) {
            player->item.fill(0);
            // The count is cleared together with the entries so that the two agree.
            player->n_item = 0;
        }
        if (lossMask & kLoseMagic) {
            player->magic.fill(0);
            player->n_magic = 0;
        }
    }
    if (lossMask & kLoseMoney) {
        GameWork::Param* param = GetSlot(slot)->param;
        // Only a positive balance is cleared; a balance of -50 stays -50.
        if (param->money > 0) param->money = 0;
    }
    return false;
}

bool BtMsgNowMoney(QXFramework::Behaviour&, int, int) { return false; }

bool BtLostWeapon(QXFramework::Behaviour&, int slot) {
    GameWork::PlayerParam* player = SlotPlayer(slot);
    if (!player) return false;
    // Only the equipment worn is entered, packed from the front, so the draw over count entries
    // cannot pick an empty place. With a shield and armor but no weapon, count is 2 and the choice
    // lies between those two.
    std::array<int, 3> candidates{};
    int count = 0;
    if (player->weapon != 0) candidates[std::size_t(count++)] = GameWork::kGoodsWeapon;
    if (player->shield != 0) candidates[std::size_t(count++)] = GameWork::kGoodsShield;
    if (player->armor != 0) candidates[std::size_t(count++)] = GameWork::kGoodsArmor;
    if (count == 0) return false;

    const int chosen = PickRandom(candidates.data(), count);
    if (chosen == GameWork::kGoodsWeapon) {
        // A fighter of this class keeps the weapon; nothing else is drawn in its place, so it
        // loses nothing this time.
        if (player->p.type != kDevilClass) player->weapon = 0;
    } else if (chosen == GameWork::kGoodsShield) {
        player->shield = 0;
    } else {
        player->armor = 0;
    }
    return false;
}

} // namespace Battle
