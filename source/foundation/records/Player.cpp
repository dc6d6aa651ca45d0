/*
 * Builds a new game's player from its job row, the game level and the equipment tables. Base
 * values come first, then the starting equipment, and last the totals that add the two. All of it
 * lands in m_param, which is also the single element registered for saving.
 */
#include "foundation/records/Player.h"

#include "foundation/core/Service.h"
#include "foundation/records/IGameTables.h"
#include "foundation/records/JobBaseTable.h"

namespace GameWork {

namespace PlayerLocal {

} // namespace PlayerLocal

Player::Player(int job, int level) {
    // Lower levels start stronger: level 0 adds 10 to each base, level 1 adds 5 and level 2 adds
    // nothing.
    const int bonus = (2 - level) * 5;
    // at() throws for a job outside 0-7; a negative one becomes a huge index and throws too.
    const JobBase& row = JobBaseTable.at(std::size_t(job));
    PlayerParam& pp = m_param;
    Param& p = pp.p;
    p.type = unsigned(job);
    p.lv = 1;
    pp.m_item = unsigned(row.m_item);
    pp.m_magic = unsigned(row.m_magic);
    p.b_atk = row.attack + bonus;
    p.b_def = row.defence + bonus;
    p.b_mgc = row.magic + bonus;
    p.b_spd = row.speed + bonus;
    pp.b_phy = pp.phy = row.physique + bonus;
    // Job 0 at level 1 has physique 2 + 5 = 7 and so starts with 70 HP, full.
    pp.b_max_hp = p.max_hp = p.hp = 10 * pp.b_phy;
    pp.weapon = pp.armor = pp.shield = 1;
    p.m_atk = 15;
    p.m_def = 1;
    p.m_atk_n = 10;
    p.map = 0;
    pp.max_grudge = 80;
    pp.next = 32;
    pp.union_p = -1;
    pp.cheatTo = -1;
    pp.clctTrs = -1;
    // Zero would be taken for character 0 by ResolveCharacterIndex; -1 makes the player stand for
    // itself.
    p.status[29] = -1;
    p.cx = pp.rev_x = 13;
    p.cy = pp.rev_y = 32;
    IGameTables& tables = Utility::Service<IGameTables>::Get();
    // Needs the bases and equipment ids set above. With the default tables each lookup gives 0, so
    // attack and defence equal their bases.
    p.atk = tables.WeaponAttack(pp.weapon) + p.b_atk;
    p.def = tables.ArmorDefence(pp.armor) + tables.ShieldStrength(pp.shield) + p.b_def;
    p.spd = p.b_spd;
    p.mgc = p.b_mgc;
}

void Player::Register() {
    AddElement("m_param", m_param);
}

} // namespace GameWork
