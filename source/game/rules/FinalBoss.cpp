/*
 * Composes one enemy record out of the players' current strength. BuildDeusStats clears the record
 * and writes its base values; SetupDeus then adds the fixed fields and lets CalcFighterParam turn
 * the base values into battle stats. Calling BuildDeusStats alone therefore leaves atk, def, spd
 * and mgc uncomputed. It also rewrites the players' stats and StatDelta on the way.
 */
#include "game/rules/FinalBoss.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/DefenceMagicTable.h"

#include <algorithm>
#include <vector>

namespace Game {

namespace FinalBossLocal {

constexpr unsigned kMaxLevel = 99;
constexpr TextID kDeusName = 2614;

struct Donor {
    int atk, def, spd, mgc, maxHp;
};

// A number outside the table is priced 0, so it cannot displace a magic that has a price.
int AttackPrice(unsigned magic) {
    return magic < GameWork::AttackMagicTable.size() ? GameWork::AttackMagicTable[magic].price : 0;
}

int DefencePrice(unsigned magic) {
    return magic < GameWork::DefenceMagicTable.size() ? GameWork::DefenceMagicTable[magic].price : 0;
}

} // namespace FinalBossLocal

void BuildDeusStats() {
    GameWork::EnemyParam& boss = GameWork::World().enemies[kBossRecord].m_param;
    boss = GameWork::EnemyParam();
    GameWork::Param& b = boss.p;

    std::vector<FinalBossLocal::Donor> donors;
    const int players = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
    for (int i = 0; i < players; ++i) {
        CalcFighterParam(i);
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (player.flg & GameWork::DevilRules::kDevilFlag) continue;
        const GameWork::Param& p = player.p;
        // StatDelta still belongs to this player here. Taking it off removes the effect of
        // statuses: atk 150 with a change of 50 is donated as 100.
        donors.push_back({p.atk - StatDelta[0], p.def - StatDelta[1], p.spd - StatDelta[2], p.mgc - StatDelta[3],
                          p.max_hp});
        if (FinalBossLocal::AttackPrice(p.m_atk) >= FinalBossLocal::AttackPrice(b.m_atk)) b.m_atk = p.m_atk;
        if (FinalBossLocal::DefencePrice(p.m_def) >= FinalBossLocal::DefencePrice(b.m_def)) b.m_def = p.m_def;
        b.lv = std::max(b.lv, p.lv);
    }

    // Five draws, always: every machine's generator moves alike whoever is the devil.
    std::array<std::uint32_t, 5> pick{};
    for (std::uint32_t& draw : pick)
        draw = CRandom::Rand();
    if (donors.empty()) return;
    const auto n = static_cast<std::uint32_t>(donors.size());
    // Each value has its own draw, so they can come from different players. With three donors, a
    // draw of 7 picks index 1.
    b.b_atk = donors[pick[0] % n].atk;
    b.b_def = donors[pick[1] % n].def;
    b.b_spd = donors[pick[2] % n].spd;
    b.b_mgc = donors[pick[3] % n].mgc;
    b.max_hp = b.hp = donors[pick[4] % n].maxHp;

    // The boss does not keep attack magic 21 or defence magic 15; a lower number takes their
    // place.
    if (b.m_atk == 21) b.m_atk = 19;
    if (b.m_def == 15) b.m_def = 14;
    b.lv = std::min(b.lv + 2, FinalBossLocal::kMaxLevel);
}

void SetupDeus() {
    BuildDeusStats();
    GameWork::EnemyParam& boss = GameWork::World().enemies[kBossRecord].m_param;
    GameWork::Param& b = boss.p;
    b.name = GetText(FinalBossLocal::kDeusName);
    b.money = static_cast<int>(b.lv) * 2000;
    b.m_atk_n = 10;
    // Marks the boss as under no player's control, since 0 would name player 0.
    b.status[29] = -1;
    b.type = 178;
    boss.rank = 6;
    b.cx = 19;
    b.cy = 11;
    b.map = 20;
    b.status[0] = 1;
    // Comes last because it reads the base and status values set above.
    CalcFighterParam(kBossFighter);
}

} // namespace Game
