/*
 * Resolves a fighter number to its record, then changes hp or rebuilds the stats stored there.
 * CalcFighterParam starts from the base values on every call, so repeated calls do not pile up
 * bonuses, and it leaves the total change in the shared StatDelta. RecalcAllPlayers runs it for
 * the players, then derives net worth and rank. DamageFighter uses that stored rank to decide how
 * long a defeated player stays out, so the rank should be current before damage is dealt.
 */
#include "game/rules/Fighters.h"

#include "foundation/core/Service.h"
#include "foundation/records/IGameTables.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/Goods.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace Game {

namespace FightersLocal {

using GameWork::Param;
using GameWork::PlayerParam;

// Caps the base values on input and the finished stats on output; values in between may go above
// it.
constexpr int kStatLimit = 999;
constexpr unsigned int kCounterLimit = 999;
constexpr unsigned int kItemRevival = 3;
constexpr unsigned int kItemResurrector = 59;
// flg bit of a player whose defeat is handled by its own scene: the defeat changes no counters.
constexpr unsigned int kFlagOwnDefeat = 0x80;

// Status slots.
constexpr int kDead = 0, kAsleep = 1, kAtDown = 11, kDfDown = 12, kSpDown = 13, kWanted = 14, kAtUp = 15,
              kDfUp = 16, kSpUp = 17, kMgDown = 19, kMgUp = 20, kAllUp = 21, kAllDown = 22, kController = 29;

void AddCounter(unsigned int& counter) {
    counter += 1;
    if (counter > kCounterLimit) counter = kCounterLimit;
}

// The defeat counter of an enemy of rank r: 5 the first, 3, 4 and 6 the third, ranks 0-2 their
// own; -1 for a rank that has no counter.
int DefeatCategory(int rank) {
    // Ranks 0 and 5 therefore share counter 0, and ranks 2, 3, 4 and 6 share counter 2.
    if (rank == 5) return 0;
    if (rank == 3 || rank == 4 || rank == 6) return 2;
    return rank >= 0 && rank <= 2 ? rank : -1;
}

// A dead or revived player loses its statuses, the control of another player and its own rock.
void ResetFallenPlayer(int player, PlayerParam& pp) {
    Param& p = pp.p;
    p.bt_stat = GameWork::BT_STAT();
    p.status.fill(0);
    // Has to run before puppet is cleared below, since puppet tells whether com must be restored
    // from p_com.
    if (p.puppet != 0) pp.com = pp.p_com;
    // Zero would name player 0 as the controller, so the slot needs -1 after the fill.
    p.status[kController] = -1;
    p.puppet = 0;
    GameWork::ROCK& rock = GameWork::World().rocks[player + 4];
    rock.cx = rock.cy = rock.map = rock.turn = 0;
    rock.attr.fill(0);
}

// The slot among the first n_item slots that holds item, or -1.
int FindItem(const PlayerParam& pp, unsigned int item) {
    // The stored count is limited to the array size, so the search stays inside the array whatever
    // n_item holds.
    const std::size_t held = std::min<std::size_t>(pp.n_item, pp.item.size());
    for (std::size_t i = 0; i < held; ++i)
        if (pp.item[i] == item) return int(i);
    return -1;
}

void RemoveItem(int player, PlayerParam& pp, int slot) {
    pp.item[std::size_t(slot)] = 0;
    GameWork::Goods::GetInstance().SortItems(player);
}

// Runs once hp has fallen to 0 or below. The order is reset, Revival, Resurrector, death, so a
// player carrying both items spends the Revival and makes no draw.
int DamagePlayer(int target, int attacker, PlayerParam& pp, const DamageContext& context) {
    Param& p = pp.p;
    // Read before the reset, which clears the status that defeatFlag depends on further down.
    const bool wanted = p.status[kWanted] != 0;
    ResetFallenPlayer(target, pp);
    if (const int slot = FindItem(pp, kItemRevival); slot >= 0) {
        RemoveItem(target, pp, slot);
        p.hp = p.max_hp / 2;
        return kDamageRevived;
    }
    if (const int slot = FindItem(pp, kItemResurrector); slot >= 0) {
        p.hp = p.max_hp / 2;
        // Five of the six remainders keep the item; remainder 0 removes it. The player is revived
        // with half of max_hp either way.
        if (CRandom::Rand() % 6 != 0) return kDamageResurrected;
        RemoveItem(target, pp, slot);
        return kDamageResurrectorBroke;
    }
    // Drops the overkill, so a dead player has exactly 0 hp.
    p.hp = 0;
    pp.defeatFlag = wanted ? 1 : 0;
    p.bt_stat = GameWork::BT_STAT();
    // Returns before the turns out of play, the move to the revival point and the counters, so the
    // caller finds the player dead but still in place.
    if (pp.flg & kFlagOwnDefeat) return kDamageDead;

    // The dead status has to be written after this call, which sets every status slot to 0.
    ResetFallenPlayer(target, pp);
    // Turns out of play: first place 4, fourth place 1.
    p.status[kDead] = 5 - int(pp.rank);
    // Only a player defeated with the battle mark set goes back to its revival point; others stay
    // on their square. The map returns to 0 as well, unless map 6 is loaded.
    if (pp.battle != 0) {
        p.cx = pp.rev_x;
        p.cy = pp.rev_y;
        pp.ct = pp.rev_ct;
        if (context.loadedMapId != 6) p.map = 0;
    }
    // A player attacker updates both sides: the victim's count of defeats by it and its own count
    // of wins over the victim. An attacker number that names no fighter changes no counter.
    if (PlayerParam* killer = GetFighterParams(attacker).first) {
        AddCounter(pp.die_p[std::size_t(attacker)]);
        AddCounter(killer->mas_p[std::size_t(target)]);
    } else if (IsEnemyFighter(attacker)) {
        if (const int c = DefeatCategory(GameWork::GetEnemy(attacker - kFirstEnemy).rank); c >= 0)
            AddCounter(pp.die_m[std::size_t(c)]);
    }
    return kDamageDead;
}

int DamageEnemy(int target, int attacker, GameWork::EnemyParam& enemy) {
    enemy.p.hp = 0;
    if (PlayerParam* killer = GetFighterParams(attacker).first) {
        // Also skips the freeing of villages below.
        if (killer->flg & kFlagOwnDefeat) return kDamageDead;
        if (const int c = DefeatCategory(enemy.rank); c >= 0) AddCounter(killer->mas_m[std::size_t(c)]);
    }
    // Owner 4 is one past the last player number, so no player holds the village. Fighters from
    // the boss slot upward free none.
    if (target < kBossFighter) {
        for (GameWork::VILLAGE& village : GameWork::World().villages)
            if (village.cx == enemy.p.cx && village.cy == enemy.p.cy) village.owner = 4;
    }
    return kDamageDead;
}

// v times trunc(v * 1.5) in single precision. Past 2^20 the repeats stop: such a value ends at the
// stat limit anyway, and the float would leave the int range.
int TimesOneAndAHalf(int v, int times) {
    // Truncation happens at every step: 101 twice gives 151, then 226.
    for (int i = 0; i < times && std::abs(v) < (1 << 20); ++i)
        v = int(float(v) * 1.5f);
    return v;
}

// Adds one list of treasures to the stats, to phy and to the running worth. The entries must hold
// kTreasureKinds packed values, each a count with a flag. The flag decides only whether the worth
// is counted; the stat effect applies without it.
void ApplyTreasures(const unsigned int* entries, PlayerParam& pp, std::int64_t& value, int& phy) {
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    Param& p = pp.p;
    for (int i = 0; i < kTreasureKinds; ++i) {
        const int c = int(entries[i] & kTreasureCountMask);
        if (entries[i] & kTreasureFlag)
            value = std::clamp<std::int64_t>(value + std::int64_t(c) * goods.TreasurePrice(i), -kMoneyLimit,
                                             kMoneyLimit);
        const TreasureEffect& e = TreasureEffectTable[std::size_t(i)];
        // The effect grows with the count: an amount of 10 held three times adds 30.
        const int d = e.amount * c;
        switch (e.kind) {
        case 2:
            p.atk += d;
            break;
        case 3:
            p.def += d;
            break;
        case 4:
            p.spd += d;
            break;
        case 5:
            p.mgc += d;
            break;
        case 6:
            phy += d;
            break;
        case 7:
            p.atk += d;
            p.def += d;
            p.spd += d;
            p.mgc += d;
            phy += d;
            break;
        case 8:
            p.atk += d;
            p.def += d;
            p.spd += d;
            break;
        case 9:
            p.mgc += d;
            phy += d;
            break;
        // Other kinds do not touch the battle stats here.
        default:
            break;
        }
    }
}

// Builds a player's stats before statuses: equipment plus base values, then the player's own
// treasures, then the alliance's if there are any. Both lists add to the same value and phy, so
// the stored treasure worth covers both.
void CalcPlayerBase(PlayerParam& pp) {
    Param& p = pp.p;
    GameWork::IGameTables& tables = Utility::Service<GameWork::IGameTables>::Get();
    pp.b_phy = std::min(pp.b_phy, kStatLimit);
    const int k = p.type == 8 ? 3 : 1; // the devil's strength
    p.atk = tables.WeaponAttack(pp.weapon) + k * p.b_atk;
    p.def = tables.ArmorDefence(pp.armor) + tables.ShieldStrength(pp.shield) + k * p.b_def;
    p.spd = k * p.b_spd;
    p.mgc = k * p.b_mgc;
    int phy = k * pp.b_phy;
    // b_max_hp keeps the figure without treasures, while max_hp is replaced below. A phy of 120
    // gives 1200 here, and treasures adding 15 then make max_hp 1350.
    pp.b_max_hp = p.max_hp = phy * 10;

    std::int64_t value = 0;
    ApplyTreasures(pp.trs.data(), pp, value, phy);
    if (const unsigned int* shared = AllianceTreasures(pp)) ApplyTreasures(shared, pp, value, phy);
    pp.treasure = int(value);

    // Keeps every stat at 1 or more even if treasure effects pull it down.
    p.atk = std::max(p.atk, 1);
    p.def = std::max(p.def, 1);
    p.spd = std::max(p.spd, 1);
    p.mgc = std::max(p.mgc, 1);
    phy = std::max(phy, 1);
    // Uses phy before its own cap, so 999 gives 9990 while 1000 or more gives 9999.
    p.max_hp = std::min(phy * 10, 9999);
    // hp is only ever lowered here; a larger max_hp does not heal.
    p.hp = std::min(p.hp, p.max_hp);
    pp.phy = std::min(phy, kStatLimit);
}

} // namespace FightersLocal

// One set shared by all fighters, in the order atk, def, spd, mgc. Take the values before
// computing another fighter, because the next call overwrites them.
std::array<int, 4> StatDelta{};

bool IsPlayerFighter(int fighter) {
    return fighter >= 0 && fighter < kPlayerSlots && fighter < GameWork::GetPlayerCount();
}

bool IsEnemyFighter(int fighter) {
    return fighter >= kFirstEnemy && fighter < kFirstEnemy + GameWork::WorldRecord::kEnemyCount;
}

std::pair<FightersLocal::PlayerParam*, FightersLocal::Param*> GetFighterParams(int fighter) {
    if (IsPlayerFighter(fighter)) {
        FightersLocal::PlayerParam& pp = GameWork::GetPlayerParam(fighter);
        return {&pp, &pp.p};
    }
    if (IsEnemyFighter(fighter)) return {nullptr, &GameWork::GetEnemy(fighter - kFirstEnemy).p};
    return {nullptr, nullptr};
}

// Throws where GetFighterParams and GetParamPair return null, so the reference is usable without a
// check.
FightersLocal::Param& FighterParam(int fighter) {
    FightersLocal::Param* p = GetFighterParams(fighter).second;
    if (!p) throw std::out_of_range("no fighter " + std::to_string(fighter));
    return *p;
}

std::pair<FightersLocal::Param*, FightersLocal::Param*> GetParamPair(int a, int b) {
    return {GetFighterParams(b).second, GetFighterParams(a).second};
}

// A negative n lowers hp but does not handle death, even at 0 or below; that belongs to
// DamageFighter. The sum is made in 64 bits so that it cannot overflow.
int AddHp(int fighter, int n) {
    FightersLocal::Param& p = FighterParam(fighter);
    const std::int64_t hp = std::int64_t(p.hp) + n;
    if (hp >= p.max_hp) {
        p.hp = p.max_hp;
        return 1;
    }
    p.hp = int(std::max<std::int64_t>(hp, std::numeric_limits<int>::min()));
    return 0;
}

int DamageFighter(int target, int attacker, int damage, bool countHeavyHit, const DamageContext& context) {
    FightersLocal::Param& p = FighterParam(target);
    // Tests the damage dealt, not the hp lost, so a hit of 999 on a target with 10 hp counts.
    if (countHeavyHit && context.battleActive && IsPlayerFighter(attacker) && damage >= 999 &&
        context.unlockAchievement)
        context.unlockAchievement(attacker, 40);
    p.hp = int(std::clamp<std::int64_t>(std::int64_t(p.hp) - damage, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
    if (p.hp > 0) return kDamageAlive;
    if (IsPlayerFighter(target))
        return FightersLocal::DamagePlayer(target, attacker, GameWork::GetPlayerParam(target), context);
    return FightersLocal::DamageEnemy(target, attacker, GameWork::GetEnemy(target - kFirstEnemy));
}

// The order of steps matters: base and equipment, statuses, low-hp strength, battle overrides,
// battle multipliers, weakness, cap. An override set in battle replaces everything computed before
// it, but the multipliers after it still apply.
void CalcFighterParam(int fighter) {
    auto [pp, pointer] = GetFighterParams(fighter);
    if (!pointer) throw std::out_of_range("no fighter " + std::to_string(fighter));
    FightersLocal::Param& p = *pointer;
    p.b_atk = std::min(p.b_atk, FightersLocal::kStatLimit);
    p.b_def = std::min(p.b_def, FightersLocal::kStatLimit);
    p.b_spd = std::min(p.b_spd, FightersLocal::kStatLimit);
    p.b_mgc = std::min(p.b_mgc, FightersLocal::kStatLimit);
    if (pp) {
        FightersLocal::CalcPlayerBase(*pp);
    } else {
        p.atk = p.b_atk;
        p.def = p.b_def;
        p.spd = p.b_spd;
        p.mgc = p.b_mgc;
    }

    // The reference for both the reductions below and StatDelta: stats with equipment and
    // treasures but no statuses.
    const int baseAtk = p.atk, baseDef = p.def, baseSpd = p.spd, baseMgc = p.mgc;
    const auto& s = p.status;
    // The general raise doubles and takes the place of the single raises, so they do not stack
    // with it.
    if (s[FightersLocal::kAllUp] != 0) {
        p.atk *= 2;
        p.def *= 2;
        p.spd *= 2;
        p.mgc *= 2;
    } else {
        if (s[FightersLocal::kAtUp] != 0) p.atk += p.atk / 2;
        if (s[FightersLocal::kDfUp] != 0) p.def += p.def / 2;
        if (s[FightersLocal::kSpUp] != 0) p.spd += p.spd / 2;
        if (s[FightersLocal::kMgUp] != 0) p.mgc += p.mgc / 2;
    }
    // Reductions take half of the base, not of the raised value. Base 101 raised is 151, and
    // lowering it as well gives 151 - 50 = 101. The single and general reductions together still
    // count once.
    if (s[FightersLocal::kAtDown] != 0 || s[FightersLocal::kAllDown] != 0) p.atk -= baseAtk / 2;
    if (s[FightersLocal::kDfDown] != 0 || s[FightersLocal::kAllDown] != 0) p.def -= baseDef / 2;
    if (s[FightersLocal::kSpDown] != 0 || s[FightersLocal::kAllDown] != 0) p.spd -= baseSpd / 2;
    if (s[FightersLocal::kMgDown] != 0 || s[FightersLocal::kAllDown] != 0) p.mgc -= baseMgc / 2;

    if (pp) {
        // Desperate strength: type 6 below a fifth of its HP, or a holder of treasure 89 below a tenth.
        const int t = GetTreasureCount(fighter, 89);
        // Both conditions together still multiply once. The limit is strict: with max_hp 1000,
        // type 6 qualifies at 199 hp but not at 200.
        if ((p.type == 6 && p.hp < p.max_hp / 5) || (t > 0 && p.hp < p.max_hp / 10)) {
            p.atk = FightersLocal::TimesOneAndAHalf(p.atk, 1);
            p.def = FightersLocal::TimesOneAndAHalf(p.def, 1);
            p.mgc = FightersLocal::TimesOneAndAHalf(p.mgc, 1);
            p.spd = FightersLocal::TimesOneAndAHalf(p.spd, 1);
        }
    }

    const GameWork::BT_STAT& bt = p.bt_stat;
    // Zero means no override, so a battle value of 0 cannot be forced this way.
    if (bt.atk != 0) p.atk = bt.atk;
    if (bt.dfc != 0) p.def = bt.dfc;
    if (bt.mgc != 0) p.mgc = bt.mgc;
    if (bt.spd != 0) p.spd = bt.spd;
    p.atk = FightersLocal::TimesOneAndAHalf(p.atk, bt.accum);
    p.mgc = FightersLocal::TimesOneAndAHalf(p.mgc, bt.concent);
    p.def = FightersLocal::TimesOneAndAHalf(p.def, bt.stood);
    p.spd = FightersLocal::TimesOneAndAHalf(p.spd, bt.footwork);
    if (bt.weakness != 0) {
        // Divides before multiplying, so 10 becomes 6; values of 2 or less become 1.
        for (int* v : {&p.atk, &p.def, &p.mgc, &p.spd})
            *v = *v > 2 ? (*v / 3) * 2 : 1;
    }
    for (int* v : {&p.atk, &p.def, &p.mgc, &p.spd})
        *v = std::min(*v, FightersLocal::kStatLimit);

    // Taken after the cap, so it shows the change that really took effect: base 900 doubled gives
    // 99, not 900. Subtracting it from a stat gives the base back.
    StatDelta = {p.atk - baseAtk, p.def - baseDef, p.spd - baseSpd, p.mgc - baseMgc};
}

// Recomputes the fighter first, so it rewrites the stored stats and StatDelta. An index outside
// 0-3 throws std::out_of_range.
int GetStatChangeType(int fighter, int index) {
    CalcFighterParam(fighter);
    const int d = StatDelta.at(std::size_t(index));
    return d > 0 ? 2 : d < 0 ? 1 : 0;
}

// Needs two passes, because a rank can be counted only when every total is up to date.
void RecalcAllPlayers() {
    const int count = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
    for (int i = 0; i < count; ++i) {
        CalcFighterParam(i);
        FightersLocal::PlayerParam& pp = GameWork::GetPlayerParam(i);
        // Money and savings are added in separate steps, each clamped, with 64-bit sums so that
        // neither addition overflows.
        const int s = ClampMoney(std::int64_t(pp.treasure) + pp.p.money);
        pp.total = ClampMoney(std::int64_t(s) + pp.savings);
        pp.lowest = std::min(pp.lowest, pp.total);
        pp.rank = 1;
    }
    for (int i = 0; i < count; ++i) {
        FightersLocal::PlayerParam& pp = GameWork::GetPlayerParam(i);
        // The rank is 1 plus the number of larger totals: 500, 300, 300 and 100 rank 1, 2, 2 and
        // 4.
        for (int j = 0; j < count; ++j)
            if (GameWork::GetPlayerParam(j).total > pp.total) ++pp.rank;
    }
}

int FindDevilPlayer() {
    const int current = GameWork::World().currentPlayer;
    const int count = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
    // The lowest number wins if several players match.
    for (int i = 0; i < count; ++i)
        if (i != current && GameWork::GetPlayerParam(i).p.type == 8) return i;
    return -1;
}

bool IsCurrentPlayerInBattle() {
    const FightersLocal::PlayerParam* pp = GetFighterParams(GameWork::World().currentPlayer).first;
    return pp && pp->battle != 0;
}

} // namespace Game
