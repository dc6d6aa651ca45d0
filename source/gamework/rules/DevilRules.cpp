/*
 * Changes the player, rock and village records when a player enters or leaves the devil form, and
 * works out what its menu and events need. EnterDevilForm parks equipment, magic values and type
 * in the w_ fields and LeaveDevilForm reads them back, so they must run as a pair in that order.
 * WarpListPosition searches the list that WarpList builds, so both agree on the order.
 */
#include "gamework/rules/DevilRules.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork::DevilRules {

namespace DevilRulesLocal {

constexpr int kPuppetRedirect = -1;
// The ailment slots the devil's recovery clears.
constexpr std::array<int, 14> kRecoveredSlots{2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 19, 22, 28};

} // namespace DevilRulesLocal

const std::array<std::vector<int>, kContinents> Armies{{
    {200, 201, 202, 203, 205, 206, 215, 232},
    {208, 210, 214, 216, 217},
    {207, 211, 220, 221, 223, 233},
    {212, 213, 218, 224, 229, 234, 235},
    {219, 227, 228, 239, 241, 250},
    {204, 226, 230, 247, 252},
    {209, 222, 225, 231, 238, 251},
    {236, 240, 246, 248, 253},
    {237, 242, 243, 244, 245, 249},
}};

const std::array<Square, kContinents> WarpArrivals{{
    {66, 60},
    {32, 46},
    {55, 84},
    {94, 51},
    {50, 24},
    {12, 41},
    {108, 23},
    {107, 85},
    {54, 110},
}};

// With week 5, a devilDay of 3 gives 4, while a devilDay of 0 or 7 gives 6.
int DevilCount(int keep, int week, int devilDay) {
    if (keep == 1) return kSquareDevilCount;
    int count = week;
    if (devilDay > 0 && devilDay < count) count = devilDay;
    return count + 1;
}

// Call it once per transformation: a second call would overwrite the saved w_ values with the
// devil's own.
void EnterDevilForm(int player, int keep) {
    PlayerParam& pp = GetPlayerParam(player);
    Param& p = pp.p;
    pp.w_m_atk = static_cast<unsigned char>(p.m_atk);
    pp.w_m_def = static_cast<unsigned char>(p.m_def);
    pp.w_m_atk_n = p.m_atk_n;
    pp.w_weapon = pp.weapon;
    pp.w_armor = pp.armor;
    pp.w_shield = pp.shield;
    pp.w_type = p.type;

    p.money = 0;
    pp.item.fill(0);
    pp.magic.fill(0);
    pp.n_item = 0;
    pp.n_magic = 0;
    if (keep == 0) pp.savings = 0;
    p.bt_stat = BT_STAT();
    p.status.fill(0);
    // Must come before puppet is zeroed below, since puppet tells whether com has to be restored
    // from p_com.
    if (p.puppet != 0) pp.com = pp.p_com;
    p.status[kRedirectSlot] = DevilRulesLocal::kPuppetRedirect;
    p.puppet = 0;
    ROCK& rock = World().rocks[player + 4];
    rock.cx = 0;
    rock.cy = 0;
    rock.map = 0;
    rock.turn = 0;
    rock.attr.fill(0);

    for (VILLAGE& v : World().villages)
        if (v.owner == static_cast<unsigned>(player)) v.owner = kOwnerNobody;

    // kClearedFlags includes the devil bit 0x4, so the flag has to be set after the clearing.
    pp.flg = (pp.flg & ~kClearedFlags) | kDevilFlag;
    pp.biri_cnt = 0;
    pp.devil_cnt = DevilCount(keep, World().turn.week, PevInstance().m_DevilDay);

    pp.weapon = kWeapon;
    pp.armor = kArmor;
    pp.shield = kShield;
    p.m_atk = kMagicAttack;
    p.m_def = kMagicDefence;
    p.m_atk_n = kMagicAttackCount;
    p.status[kMarkSlot] = kMarkValue;
}

void LeaveDevilForm(PlayerParam& pp) {
    Param& p = pp.p;
    p.m_atk = pp.w_m_atk;
    p.m_def = pp.w_m_def;
    p.m_atk_n = pp.w_m_atk_n;
    pp.weapon = pp.w_weapon;
    pp.armor = pp.w_armor;
    pp.shield = pp.w_shield;
    p.type = pp.w_type;
    pp.flg &= ~kDevilFlag;
    pp.devil_cnt = 0;
    pp.biri_cnt = 0;
    p.status[kMarkSlot] = 0;
}

void RecoverDevil(Param& p) {
    p.hp = p.max_hp;
    for (const int slot : DevilRulesLocal::kRecoveredSlots) p.status[static_cast<std::size_t>(slot)] = 0;
}

// The monsters already in place are read from the enemy records that share their village's number,
// counting only monster-owned villages of this continent.
int DrawArmyMonster(int village) {
    if (village < 0 || village >= WorldRecord::kVillageCount) return -1;
    const unsigned continent = World().villages[village].continent;
    if (continent >= static_cast<unsigned>(kContinents)) return -1;
    const std::vector<int>& army = Armies[continent];
    std::vector<int> used;
    for (int v = 0; v < WorldRecord::kVillageCount; ++v) {
        const VILLAGE& record = World().villages[v];
        if (record.owner == kOwnerMonsters && record.continent == continent)
            used.push_back(static_cast<int>(GetEnemy(v).p.type));
    }
    // Without this test the loop below would never end once each army member is in place.
    if (std::all_of(army.begin(), army.end(),
                    [&used](int m) { return std::find(used.begin(), used.end(), m) != used.end(); }))
        return -1;
    // Redraws after each monster already in use, so the number of CRandom draws varies with the
    // villages held.
    for (;;) {
        const int m = army[CRandom::Rand() % army.size()];
        if (std::find(used.begin(), used.end(), m) == used.end()) return m;
    }
}

// Points are tested first: for event 0 with story 1, 5 points give 1233 and 10 points give 1232.
int EventRefusal(int k, int points, int story) {
    if (EventCost(k) > points) return 1233;
    if (k == 0 && story < 2) return 1232;
    return 0;
}

int OpenContinents(int story) {
    return std::clamp(story, 0, kContinents);
}

// With open 3 and current 1 the list is 0, 2, so a list position is not a continent number.
std::vector<int> WarpList(int open, int current) {
    std::vector<int> list;
    for (int c = 0; c < open && c < kContinents; ++c)
        if (c != current) list.push_back(c);
    return list;
}

int WarpListPosition(int continent, int open, int current) {
    const std::vector<int> list = WarpList(open, current);
    const auto it = std::find(list.begin(), list.end(), continent);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace GameWork::DevilRules
