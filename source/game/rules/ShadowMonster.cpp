/*
 * Rebuilds a player's own monster slot from that player's current record, and does nothing unless
 * the slot already holds the shadow, so the type must be set beforehand.
 */
#include "game/rules/ShadowMonster.h"

#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Game {

namespace ShadowMonsterLocal {

constexpr int kShadowHpLimit = 9999;
constexpr int kOwnerStatus = 31;

int OneAndAHalf(int value) {
    // Multiplying before dividing keeps the half: 7 gives 21 / 2 = 10.
    return value * 3 / 2;
}

} // namespace ShadowMonsterLocal

void SetupShadowMonster(int player) {
    GameWork::EnemyParam& slot = GameWork::GetEnemy(player + kOwnMonsterRecord);
    if (slot.p.type != unsigned(kShadowMonster)) return;
    const GameWork::PlayerParam& owner = GameWork::GetPlayerParam(player);
    GameWork::Param& shadow = slot.p;
    shadow.lv = owner.p.lv;
    shadow.b_atk = ShadowMonsterLocal::OneAndAHalf(owner.p.atk);
    shadow.b_def = ShadowMonsterLocal::OneAndAHalf(owner.p.def);
    shadow.b_spd = ShadowMonsterLocal::OneAndAHalf(owner.p.spd);
    shadow.b_mgc = ShadowMonsterLocal::OneAndAHalf(owner.p.mgc);
    // The doubling is done in long long so that it cannot overflow before the cap; 6000 gives
    // 12000 and is stored as 9999.
    const long long hp = std::min<long long>(2LL * owner.p.max_hp, ShadowMonsterLocal::kShadowHpLimit);
    shadow.max_hp = int(hp);
    shadow.hp = int(hp);
    shadow.money = owner.mdrG;
    shadow.status[ShadowMonsterLocal::kOwnerStatus] = player;
    slot.rank = kEventMonsterRank;
}

} // namespace Game
