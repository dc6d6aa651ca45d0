/*
 * Chooses the command of a side that the computer decides. BtCpuCommand checks that both main
 * slots hold a fighter, then branches on the side's defending flag. Each branch first adds wasted
 * commands to a copy of the side's disabledCommands. A status, a controller kind or a failed
 * reasoning draw then leads straight to a weighted random pick; otherwise ordered rules look for a
 * command, and the pick is their fallback. Both sides' disabledCommands must be filled beforehand,
 * because the rules read the opponent's mask as well.
 */
#include "battle/rules/choice/CpuCommand.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/SurrenderRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/PL_ODER.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/AttackMagicTable.h"

#include <algorithm>
#include <cstddef>

namespace Battle {

namespace ChoiceCpuCommandLocal {

// Mask bits of the commands.
constexpr int kMagicBit = 1 << BT_C_MAGIC;
constexpr int kFinisherBit = 1 << BT_C_FINISHER;
constexpr int kAttackBit = 1 << BT_C_ATTACK;
constexpr int kSkillBit = 1 << BT_C_SKILL;
// The defending side's names for the same bits.
constexpr int kMagicDefenceBit = kMagicBit;
constexpr int kCounterBit = kFinisherBit;
constexpr int kDefendBit = kAttackBit;
constexpr int kSurrenderBit = kSkillBit;
// The mask that leaves only the skill free: 15 - 8 = 7. The offence mask compares against it so as
// not to take away the last command; the defence mask uses it to see that the opponent has nothing
// but a skill left.
constexpr int kAllButSkill = kMagicBit | kFinisherBit | kAttackBit;
// The mask that leaves only the magic free: 15 - 1 = 14.
constexpr int kAllButMagic = kFinisherBit | kAttackBit | kSkillBit;

// Field status entries.
constexpr std::size_t kStatusSleep = 1;
constexpr std::size_t kStatusCurse = 5;
constexpr std::size_t kStatusPoison = 8;
constexpr std::size_t kStatusDrunk = 28;

// Items that bring a defeated player back.
constexpr unsigned int kItemRevival = 3;
constexpr unsigned int kItemResurrector = 59;

// The player class whose Slip Away and weighted rows follow its behaviour setting.
constexpr unsigned int kClassSeven = 7;

// How far ahead in speed the opponent may be for a physical blow to be worth trying.
constexpr int kSpeedMargin = 25;

// A set bit means disabled, so a command is free when its bit is clear.
bool Enabled(int mask, int bit) { return (mask & bit) == 0; }

// Fighter's accessors read through param without a check, so a slot has to pass this test before a
// Fighter made from it is used.
bool SlotUsable(int slot) { return GetSlot(slot)->param != nullptr; }

// What the choice reads of the fighter in one slot.
struct Fighter {
    int slot = 0;
    const BattleSlot* record = nullptr;
    GameWork::Param* p = nullptr;
    // The player record of a player slot; null for a monster (which holds no items, field magic or
    // equipment).
    const GameWork::PlayerParam* player = nullptr;

    // The initialisers depend on the member order: p is read through record, so record must stay
    // declared before p.
    explicit Fighter(int s) : slot(s), record(GetSlot(s)), p(record->param) {
        if (record->kind == 1) player = Game::GetFighterParams(record->fighter).first;
    }
    bool Monster() const { return record->kind == 0; }
    int Hp() const { return p->hp; }
    int MaxHp() const { return p->max_hp; }
    int Status(std::size_t n) const { return p->status[n]; }
    const GameWork::BT_STAT& Bt() const { return p->bt_stat; }
    // A monster counts as holding nothing, so rules that compare these counts need no separate
    // test for it.
    unsigned int Items() const { return player ? player->n_item : 0u; }
    unsigned int FieldMagic() const { return player ? player->n_magic : 0u; }
    // Tests the three w_ fields, while NoEquipment tests the plain ones; both are true for a
    // monster. The magic rules use this one and skill 23 uses the other, so they are not
    // interchangeable.
    bool NoWornEquipment() const {
        return !player || (player->w_weapon == 0 && player->w_armor == 0 && player->w_shield == 0);
    }
    bool NoEquipment() const { return !player || (player->weapon == 0 && player->armor == 0 && player->shield == 0); }
    // Stops at the first kind with a non-zero count; true means that every kind came back as 0.
    bool HoldsNoTreasure() const {
        for (int t = 0; t < Game::kTreasureKinds; ++t)
            if (Game::GetTreasureCount(record->fighter, t) != 0) return false;
        return true;
    }
    // A class-seven player that behaves as a normal (not cautious) computer player.
    bool NormalClassSeven() const {
        return player && p->type == kClassSeven && player->comType == GameWork::PlayerParam::ComType::Normal;
    }
    bool Cautious() const { return player && player->comType == GameWork::PlayerParam::ComType::Cautious; }
    // GetEnemy is indexed from 0, hence the subtraction of kFirstEnemy. A fighter outside the
    // enemy range gets rank 0, which MonsterReasons turns into a 0 percent chance.
    int Rank() const {
        return Game::IsEnemyFighter(record->fighter) ? GameWork::GetEnemy(record->fighter - Game::kFirstEnemy).rank
                                                     : 0;
    }
};

// The damage estimates between slots a and d against the answer r.
int Atk(int a, int d, int r) { return BtCalcAttackDamage(a, d, r); }
int Fin(int a, int d, int r) {
    PL_ODER order{a, d, a, d};
    return BtCalcStrikeDamage(order, r);
}
// The order is built with a as attacker; if BtCalcMagicDamage leaves another slot there, the spell
// counts as reflected. The returned damage then no longer speaks for a hit on d, so callers that
// ask for the flag ignore the damage when it is set.
int Mag(int a, int d, int r, bool* reflected = nullptr) {
    PL_ODER order{a, d, a, d};
    const int damage = BtCalcMagicDamage(order, r);
    if (reflected) *reflected = order.attackerSlot != a;
    return damage;
}

// The weight rows of the monster row of a fighter's type; a type outside the table, or a row index
// outside the weight tables, reads the player row.
int MonsterWeightRow(unsigned int type, bool offence) {
    // Both guards keep the later array accesses in range: type indexes ENE_DATA, and the returned
    // row indexes the 16 weight rows without any further check.
    if (type >= unsigned(kMonsterRows)) return kCpuPlayerWeightRow;
    const EneRow& row = ENE_DATA[type];
    const int index = offence ? row.offenceWeights : row.defenceWeights;
    return index >= 0 && index < kCpuWeightRows ? index : kCpuPlayerWeightRow;
}

const CpuWeightRow& OffenceRow(int index) { return CpuOffenceWeights[std::size_t(index)]; }
const CpuWeightRow& DefenceRow(int index) { return CpuDefenceWeights[std::size_t(index)]; }

// The row of the reasoned path: row 15 for a player, else the monster's own row.
int OwnWeightRow(const Fighter& me, bool offence) {
    return me.Monster() ? MonsterWeightRow(me.p->type, offence) : kCpuPlayerWeightRow;
}

// The reasoning chance of a monster: one byte is drawn in every case.
bool MonsterReasons(const Fighter& me) {
    const int rank = me.Rank();
    // Two lookups: rank 2 gives index 6, and ChanceSteps[6] is 75 percent. Ranks 3 to 6 reach 100;
    // ranks 0 and 7 reach 0, so such a monster takes the weighted pick.
    const int step = rank >= 0 && rank < int(CpuRankChanceIndex.size()) ? CpuRankChanceIndex[std::size_t(rank)] : 0;
    return BtChance(ChanceSteps[std::size_t(step)]);
}

// Whether the acting side's attack magic would be wasted on them.
bool OffenceMagicUseless(const Fighter& me, const Fighter& them) {
    // Each case asks whether the spell still has something to take or change: a status already
    // present, no money, no treasure, nothing worn. Spells without a case are never ruled out
    // here.
    switch (me.p->m_atk) {
    case 10: return them.p->m_atk == 0 || them.p->m_atk_n < 5;
    case 11: return them.p->m_def == 0;
    case 12: return them.Status(kStatusCurse) != 0;
    case 13: return them.Status(kStatusSleep) != 0;
    case 15:
    case 16:
    case 30: return them.p->money <= 0;
    case 17:
        // Worth keeping only for a badly hurt caster facing a healthy target. With 90 max hp on
        // both sides, the caster must have 30 or less and the target 60 or more.
        return !(me.Hp() <= me.MaxHp() / 3 && them.Hp() >= me.Hp() && them.Hp() >= 2 * them.MaxHp() / 3);
    case 18: return me.Hp() >= them.Hp();
    case 22:
    case 27: return them.Monster() || them.NoWornEquipment();
    case 25: return them.HoldsNoTreasure();
    // One empty kind is enough to rule this spell out, whereas skill 28 in SkillUseless is ruled
    // out only when both kinds are empty.
    case 26: return them.Items() == 0 || them.FieldMagic() == 0;
    default: return false;
    }
}

// Whether the acting side's special skill f would be wasted now. g is their magic's damage on me and
// k its threat category.
bool SkillUseless(int f, const Fighter& me, const Fighter& them, int g, int k) {
    const GameWork::BT_STAT& mine = me.Bt();
    const GameWork::BT_STAT& theirs = them.Bt();
    // Most cases rule out a skill whose effect is already in place or whose counter has reached 7.
    // A skill without a case, such as 8 or 31, is never called useless.
    switch (f) {
    // Building up is also pointless when a plain attack would finish them even through a defence;
    // case 3 applies the same idea to magic.
    case 1: return Atk(me.slot, them.slot, BT_C_DEFEND) >= them.Hp() || mine.accum >= 7;
    case 2: return me.Hp() >= me.MaxHp() / 2;
    case 3: return Mag(me.slot, them.slot, BT_C_MAGIC_DEFENCE) >= them.Hp() || mine.concent >= 7;
    case 4: return theirs.maki;
    // Kept only if their magic is dangerous, by threat category 4 or 5 or by damage that reaches
    // the fighter's hp. At 50 hp, a category 2 spell doing 40 makes the skill useless; one doing
    // 50 does not.
    case 5: return mine.playdumb != 0 || (k <= 3 && g < me.Hp());
    case 6: return mine.hard != 0;
    case 7: return mine.atk != 0 || mine.dfc != 0 || mine.mgc != 0 || mine.spd != 0;
    case 9: return them.p->m_atk == 0 && them.p->m_def == 0;
    case 10: return mine.stood >= 7;
    case 11: return mine.footwork >= 7;
    case 12: return them.Status(kStatusPoison) != 0;
    case 13: return theirs.weakness != 0;
    case 14: return theirs.confident != 0;
    case 15: return theirs.stone != 0;
    case 16: return theirs.frumpy != 0;
    case 17: return theirs.bite;
    case 18: return theirs.seize;
    case 19: return mine.disapear != 0;
    case 20: return mine.equipment;
    case 21: return mine.neck;
    case 22: return theirs.charm != 0;
    case 23: return them.Monster() || them.NoEquipment();
    case 24: return theirs.warcry != 0;
    case 25: return theirs.panic != 0;
    case 26:
    case 27: return theirs.confusion != 0;
    case 28: return them.Items() == 0 && them.FieldMagic() == 0;
    case 29: return them.p->m_atk_n <= 0;
    case 30: return mine.transform;
    case 32: return me.Hp() == me.MaxHp();
    default: return false;
    }
}

// Whether the defending side's magic defence would be wasted against their attack magic.
bool DefenceMagicUseless(const Fighter& me, const Fighter& them) {
    // Mirrors OffenceMagicUseless with the roles swapped: if their spell would gain nothing from
    // this fighter, blocking it is a waste.
    switch (them.p->m_atk) {
    case 10: return me.p->m_atk_n == 0;
    case 11: return me.p->m_def == 0;
    case 12: return me.Status(kStatusCurse) != 0;
    case 15:
    case 16:
    case 30: return me.p->money <= 0;
    case 18: return them.Hp() >= me.Hp();
    case 22:
    case 27: return me.Monster() || me.NoWornEquipment();
    case 25: return me.HoldsNoTreasure();
    case 26: return me.Items() == 0 || me.FieldMagic() == 0;
    default: return false;
    }
}

// Whether the acting side's attack magic is worth its cast now (the last reasoned rule before the
// plain attack). Some spells draw.
bool OffenceMagicWorthCasting(const Fighter& me, const Fighter& them) {
    // The mask has usually removed pointless spells already, so these tests ask for a real gain.
    // The masked draws succeed 1 time in 4 for spell 12, 1 in 2 for 22 and 27, and 1 in 16 for 25.
    switch (me.p->m_atk) {
    case 10: return AttackMagicThreat(them.p->m_atk) >= 3;
    case 11:
    case 13: {
        const unsigned int d = them.p->m_def;
        // The target's own magic defence decides here: only these four ids make the spell worth a
        // cast.
        return d == 10 || d == 11 || d == 14 || d == 15;
    }
    case 12: return (CRandom::Rand() & 3u) == 0;
    case 15:
    case 16: return them.p->money > 10000 && them.p->money / 2 > me.p->money;
    // Estimates the hp after taking half of theirs. With 90 max hp, 30 hp and a target at 62, 30 +
    // 31 = 61 is above 60, so the spell is cast.
    case 17: return me.Hp() < me.MaxHp() / 2 && me.Hp() + them.Hp() / 2 > 2 * me.MaxHp() / 3;
    case 18: return them.Hp() > me.Hp() && them.Hp() > me.MaxHp() / 2;
    case 22:
    case 27: return (CRandom::Rand() & 8u) == 0;
    case 25: return (CRandom::Rand() & 15u) == 0;
    case 26: return them.FieldMagic() + them.Items() > 8;
    default: return false;
    }
}

// The defending path of a fighter controlled by another (controller kind 1); it reads the side's own
// mask.
int ControlledDefence(const Fighter& me, const Fighter& them, int own, int theirMask) {
    const int a = Atk(them.slot, me.slot, BT_C_DEFEND);
    const int m = Mag(them.slot, me.slot, BT_C_DEFEND);
    const int k = AttackMagicThreat(them.p->m_atk);
    // The answers run against the fighter's interest: a deadly attack meets magic defence first,
    // and strong magic below meets a plain defence. BtCpuDefenceChoice, in contrast, meets strong
    // magic with magic defence.
    if (a >= me.Hp()) {
        if (Enabled(own, kMagicDefenceBit)) return BT_C_MAGIC_DEFENCE;
        if (Enabled(own, kDefendBit)) return BT_C_DEFEND;
    }
    if (me.Bt().playdumb == 0 && Enabled(own, kDefendBit) && Enabled(theirMask, kMagicBit)) {
        if (m > a && m >= me.Hp()) return BT_C_DEFEND;
        if (k >= 5) return BT_C_DEFEND;
    }
    // Tests the side's own mask, so the extra surrender rules of BtCpuDefenceMask, such as a held
    // revival item, do not apply. The weighted pick is reached only when surrender is disabled.
    if (Enabled(own, kSurrenderBit)) return BT_C_SURRENDER;
    return BtCpuWeightedPick(DefenceRow(OwnWeightRow(me, false)), own);
}

BT_C Offence(int s, int o) {
    const Fighter me(s);
    const int m = BtCpuOffenceMask(GetSide(s).disabledCommands, s, o);
    const int controller = me.record->controller;
    // Looks the type up as a monster row even for a player, whose type is its class; OwnWeightRow
    // would give row 15 instead.
    if (controller == kControlByFighter || controller == kControlDrunk)
        return BT_C(BtCpuWeightedPick(OffenceRow(MonsterWeightRow(me.p->type, true)), m));
    if (me.Monster() && !MonsterReasons(me))
        return BT_C(BtCpuWeightedPick(OffenceRow(OwnWeightRow(me, true)), m));
    const int r = BtCpuOffenceChoice(s, o, m);
    if (r != BT_C_NOTHING) return BT_C(r);
    int row = OwnWeightRow(me, true);
    // Gives row 0, 4 or 8 in place of the player row, and only after the reasoned rules found
    // nothing.
    if (me.NormalClassSeven()) row = int(CRandom::Rand() % 3u) * 4;
    return BT_C(BtCpuWeightedPick(OffenceRow(row), m));
}

BT_C Defence(int s, int o) {
    const Fighter me(s);
    const int own = GetSide(s).disabledCommands;
    const int m = BtCpuDefenceMask(own, s, o);
    // Tests the fighter's status here, not the controller kind as Offence does; a sober fighter
    // under a drunk controller falls to the default case below.
    if (me.Status(kStatusDrunk) != 0)
        return BT_C(BtCpuWeightedPick(DefenceRow(MonsterWeightRow(me.p->type, false)), m));
    if (me.Monster() && !MonsterReasons(me))
        return BT_C(BtCpuWeightedPick(DefenceRow(OwnWeightRow(me, false)), m));
    switch (me.record->controller) {
    case kControlCom: {
        const int r = BtCpuDefenceChoice(s, o, m);
        if (r != BT_C_NOTHING) return BT_C(r);
        return BT_C(BtCpuWeightedPick(DefenceRow(OwnWeightRow(me, false)), m));
    }
    case kControlByFighter: return BT_C(ControlledDefence(me, Fighter(o), own, GetSide(o).disabledCommands));
    default:
        // A side decided by a human controller or by a drunk controller, while the fighter itself is
        // sober: nothing reasons for it, so it takes the weighted pick of its own defence row rather
        // than go without a command.
        return BT_C(BtCpuWeightedPick(DefenceRow(OwnWeightRow(me, false)), m));
    }
}

} // namespace ChoiceCpuCommandLocal

// The two main slots are 0 and 1, so side ^ 1 is the opponent. BT_C_NOTHING is returned for any
// other side number, for a missing fighter, and when the pick finds every command disabled.
BT_C BtCpuCommand(int side) {
    if (side != 0 && side != 1) return BT_C_NOTHING;
    const int other = side ^ 1;
    // A side without a fighter has nothing to choose (and nobody to choose against).
    if (!ChoiceCpuCommandLocal::SlotUsable(side) || !ChoiceCpuCommandLocal::SlotUsable(other)) return BT_C_NOTHING;
    return GetSide(side).defending ? ChoiceCpuCommandLocal::Defence(side, other) : ChoiceCpuCommandLocal::Offence(side, other);
}

int BtCpuOffenceMask(int mask, int s, int o) {
    const ChoiceCpuCommandLocal::Fighter me(s);
    const ChoiceCpuCommandLocal::Fighter them(o);
    const int g = ChoiceCpuCommandLocal::Mag(o, s, BT_C_DEFEND);
    const int k = AttackMagicThreat(them.p->m_atk);
    const int f = GetSlotSpecialSkill(s);

    // These three rules can disable the last free command; only the two uselessness tests below
    // hold back from that.
    if (me.Status(ChoiceCpuCommandLocal::kStatusCurse) != 0) mask |= ChoiceCpuCommandLocal::kFinisherBit;
    if (them.Bt().disapear != 0) mask |= ChoiceCpuCommandLocal::kFinisherBit | ChoiceCpuCommandLocal::kAttackBit;
    if (them.Bt().playdumb != 0) mask |= ChoiceCpuCommandLocal::kMagicBit;
    // If magic is the only command left (mask 14), it stays even when useless. This test runs
    // before the skill test, which then sees the updated mask: from 6, a useless spell gives 7,
    // and the skill is kept.
    if (ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kMagicBit) && mask != ChoiceCpuCommandLocal::kAllButMagic && ChoiceCpuCommandLocal::OffenceMagicUseless(me, them)) mask |= ChoiceCpuCommandLocal::kMagicBit;
    if (ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kSkillBit) && mask != ChoiceCpuCommandLocal::kAllButSkill && ChoiceCpuCommandLocal::SkillUseless(f, me, them, g, k)) mask |= ChoiceCpuCommandLocal::kSkillBit;
    return mask;
}

// Unlike the offence mask, nothing here protects the last command, so the result can be 15;
// BtCpuWeightedPick then returns BT_C_NOTHING.
int BtCpuDefenceMask(int mask, int s, int o) {
    const ChoiceCpuCommandLocal::Fighter me(s);
    const ChoiceCpuCommandLocal::Fighter them(o);
    const int theirs = GetSide(o).disabledCommands;

    // A command that only answers a blow the opponent cannot choose is dropped: no finisher, no
    // counter; no magic, no magic defence.
    if (!ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kFinisherBit)) mask |= ChoiceCpuCommandLocal::kCounterBit;
    if (me.Bt().disapear != 0 || me.Bt().hard != 0) mask |= ChoiceCpuCommandLocal::kDefendBit;
    if (!ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kMagicBit) || me.Bt().playdumb != 0) mask |= ChoiceCpuCommandLocal::kMagicDefenceBit;
    // With their skill bit ignored, both 7 and 15 match: the opponent has no magic, finisher or
    // attack left, so there is nothing to surrender to.
    if ((theirs & ~ChoiceCpuCommandLocal::kSkillBit) == ChoiceCpuCommandLocal::kAllButSkill) mask |= ChoiceCpuCommandLocal::kSurrenderBit;
    if (me.player && me.record->fighter < Game::kPlayerSlots) {
        // The count comes from the record and is capped by the array size, so the loop cannot read
        // past the items.
        const std::size_t held = std::min<std::size_t>(me.player->n_item, me.player->item.size());
        for (std::size_t i = 0; i < held; ++i)
            if (me.player->item[i] == ChoiceCpuCommandLocal::kItemRevival || me.player->item[i] == ChoiceCpuCommandLocal::kItemResurrector) mask |= ChoiceCpuCommandLocal::kSurrenderBit;
    }
    if (ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kMagicDefenceBit) && ChoiceCpuCommandLocal::DefenceMagicUseless(me, them)) mask |= ChoiceCpuCommandLocal::kMagicDefenceBit;
    return mask;
}

// The rules run from the surest win to the weakest reason, and the first match returns, so their
// order is part of the behaviour. BT_C_NOTHING tells Offence to take the weighted pick.
int BtCpuOffenceChoice(int s, int o, int mask) {
    const ChoiceCpuCommandLocal::Fighter me(s);
    const ChoiceCpuCommandLocal::Fighter them(o);
    // Their mask holds defence commands, so a set counter bit means they cannot counter.
    const int theirs = GetSide(o).disabledCommands;
    const bool magic = ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kMagicBit);
    const bool finisher = ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kFinisherBit);
    const bool attack = ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kAttackBit);
    // The curse bars both physical blows from the reasoned rules. The plain attack can still come
    // out of the weighted pick, since BtCpuOffenceMask adds only the finisher bit for it.
    const bool cursed = me.Status(ChoiceCpuCommandLocal::kStatusCurse) != 0;
    // With speed 36 against 60 the test holds (60 < 61); with 35 it fails (60 < 60).
    const bool notOutpaced = them.p->spd < me.p->spd + ChoiceCpuCommandLocal::kSpeedMargin;

    const int md = magic ? ChoiceCpuCommandLocal::Mag(s, o, BT_C_DEFEND) : 0;
    const int fd = finisher ? ChoiceCpuCommandLocal::Fin(s, o, BT_C_DEFEND) : 0;

    if (me.Monster() && me.p->type == unsigned(kMonsterSlipAway)) return BT_C_SKILL;

    if (finisher && !cursed && fd >= them.Hp() && notOutpaced && !ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kCounterBit)) return BT_C_FINISHER;

    if (attack && !cursed && notOutpaced) {
        int x = ChoiceCpuCommandLocal::Atk(s, o, BT_C_DEFEND);
        // The partner stands in slot s | 2: slot 2 for side 0, slot 3 for side 1. Its blow counts
        // towards the same total.
        if (State().partnerPresent[std::size_t(s)] && ChoiceCpuCommandLocal::SlotUsable(s | 2)) x += ChoiceCpuCommandLocal::Atk(s | 2, o, BT_C_DEFEND);
        if (x >= them.MaxHp() / 2 || x >= them.Hp()) return BT_C_ATTACK;
    }

    if (magic) {
        // Without a magic defence to fear, half of their max hp is enough; otherwise the spell
        // must do that much through the defence without being reflected.
        if (!ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kMagicBit) && md >= them.MaxHp() / 2) return BT_C_MAGIC;
        bool reflected = false;
        const int m0 = ChoiceCpuCommandLocal::Mag(s, o, BT_C_MAGIC_DEFENCE, &reflected);
        if (!reflected && m0 >= them.MaxHp() / 2) return BT_C_MAGIC;
    }

    if (finisher && !cursed && notOutpaced) {
        if (!ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kCounterBit)) return BT_C_FINISHER;
        if (fd >= them.Hp()) {
            // A finisher that could be countered is a gamble: it needs hp above this estimate and
            // then a 1 in 16 draw. The draw is made only if the hp test passes.
            const int f1 = ChoiceCpuCommandLocal::Fin(s, o, BT_C_COUNTER);
            if (me.Hp() > f1 && (CRandom::Rand() & 15u) == 0) return BT_C_FINISHER;
        }
    }

    // Both would finish them (and so both are enabled while they stand).
    if (magic && finisher && them.Hp() <= md && them.Hp() <= fd) {
        if (cursed) return BT_C_MAGIC;
        return (CRandom::Rand() & 1u) ? BT_C_MAGIC : BT_C_FINISHER;
    }

    if (ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kSkillBit) && BtCpuSkillWorthUsing(s, o)) return BT_C_SKILL;

    if (magic && ChoiceCpuCommandLocal::OffenceMagicWorthCasting(me, them)) return BT_C_MAGIC;

    // Half the time no decision is returned, which leaves the command to the weighted pick.
    if (attack && !cursed) return (CRandom::Rand() & 1u) ? BT_C_ATTACK : BT_C_NOTHING;
    return BT_C_NOTHING;
}

bool BtCpuSkillWorthUsing(int s, int o) {
    const ChoiceCpuCommandLocal::Fighter me(s);
    const ChoiceCpuCommandLocal::Fighter them(o);
    const int f = GetSlotSpecialSkill(s);
    const GameWork::Param& mine = *me.p;
    const GameWork::Param& theirs = *them.p;

    // These four skills are accepted before the threat test, so a fighter close to defeat can
    // still use them. If their condition fails, they go on to the general rules.
    if (f == 2 && me.Hp() <= me.MaxHp() / 3) return true;
    if (f == 30 && theirs.atk + theirs.def + theirs.spd + theirs.mgc > mine.atk + mine.def + mine.spd + mine.mgc)
        return true;
    if (f == 31 && them.Hp() > me.Hp()) return true;
    if (f == 32 && me.Hp() < 2 * me.MaxHp() / 3) return true;

    bool worth = false;
    // The other skills need hp to survive a plain attack with a tenth to spare: against an
    // estimate of 50, 56 hp passes and 54 does not.
    const float threat = 1.1f * static_cast<float>(ChoiceCpuCommandLocal::Atk(o, s, BT_C_DEFEND));
    if (static_cast<float>(me.Hp()) > threat) {
        switch (f) {
        case 3:
            worth = mine.m_atk < unsigned(GameWork::kAttackMagicCount) && GameWork::AttackMagicTable[mine.m_atk].power != 0;
            break;
        case 7:
            // All four of their stats must be higher; one equal stat is enough to refuse.
            worth = theirs.atk > mine.atk && theirs.def > mine.def && theirs.spd > mine.spd && theirs.mgc > mine.mgc;
            break;
        // A normal class-seven player always gets false here and is decided by the separate rule
        // at the end.
        case 8: worth = !me.NormalClassSeven() && them.Hp() > ChoiceCpuCommandLocal::Fin(s, o, BT_C_MAGIC_DEFENCE); break;
        case 10:
            worth = static_cast<float>(me.Hp()) >= 0.8f * static_cast<float>(me.MaxHp()) &&
                    static_cast<float>(theirs.atk) * 1.5f > static_cast<float>(mine.def);
            break;
        case 33:
        case 34:
        case 35: worth = them.Hp() > 2 * them.MaxHp() / 3; break;
        default: worth = f >= 0 && f <= 32; break;
        }
    }

    // Slip Away of a normal class-seven player: worth it whenever any blow of theirs would finish it.
    if (f == 8 && me.NormalClassSeven()) {
        const int a = ChoiceCpuCommandLocal::Atk(o, s, BT_C_DEFEND);
        const int m = ChoiceCpuCommandLocal::Mag(o, s, BT_C_DEFEND);
        const int fin = ChoiceCpuCommandLocal::Fin(o, s, BT_C_DEFEND);
        // All three estimates must reach its hp: at 40 hp, 45, 50 and 39 are not enough.
        if (me.Hp() <= a && me.Hp() <= m && me.Hp() <= fin) worth = true;
    }
    return worth;
}

// Tries surrender first, then the answer to each blow the opponent can still choose. BT_C_NOTHING
// sends Defence to the weighted pick.
int BtCpuDefenceChoice(int s, int o, int mask) {
    const ChoiceCpuCommandLocal::Fighter me(s);
    const ChoiceCpuCommandLocal::Fighter them(o);
    const int own = GetSide(s).disabledCommands;
    const int theirs = GetSide(o).disabledCommands;
    const bool theirAttack = ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kAttackBit);
    const bool theirMagic = ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kMagicBit);
    const bool theirFinisher = ChoiceCpuCommandLocal::Enabled(theirs, ChoiceCpuCommandLocal::kFinisherBit);
    const bool magicDefence = ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kMagicDefenceBit);
    const bool counter = ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kCounterBit);
    const bool defend = ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kDefendBit);

    const int aatk = ChoiceCpuCommandLocal::Atk(s, o, BT_C_DEFEND);
    const int mmine = ChoiceCpuCommandLocal::Mag(s, o, BT_C_DEFEND);
    // While the fighter has disappeared these stay at -1, so no test of the form hp <= d passes
    // for a standing fighter, and the attack-based surrender rules are skipped.
    int d0 = -1, d1 = -1, d2 = -1;
    if (me.Bt().disapear == 0) {
        d0 = ChoiceCpuCommandLocal::Atk(o, s, BT_C_MAGIC_DEFENCE);
        d1 = ChoiceCpuCommandLocal::Atk(o, s, BT_C_COUNTER);
        d2 = ChoiceCpuCommandLocal::Atk(o, s, BT_C_DEFEND);
        // The estimate against surrender is made too (its draw keeps every machine in step).
        static_cast<void>(ChoiceCpuCommandLocal::Atk(o, s, BT_C_SURRENDER));
    }
    const int tm = ChoiceCpuCommandLocal::Mag(o, s, BT_C_DEFEND);
    const int k = AttackMagicThreat(them.p->m_atk);

    if (ChoiceCpuCommandLocal::Enabled(mask, ChoiceCpuCommandLocal::kSurrenderBit)) {
        if (theirAttack && d2 >= 0) {
            if (them.Bt().neck && them.Bt().target == me.record->fighter) return BT_C_SURRENDER;
            // Even a defence would not save the fighter. Monsters and cautious players give up at
            // once; only the others draw, with a 50 percent chance.
            if (me.Hp() <= d2) {
                if (me.Monster() || me.Cautious()) return BT_C_SURRENDER;
                if (CRandom::Rand() % 100u < 50u) return BT_C_SURRENDER;
            }
        }
        bool reflected = false;
        const int m0 = ChoiceCpuCommandLocal::Mag(o, s, BT_C_MAGIC_DEFENCE, &reflected);
        // The damage is taken against magic defence, the best answer to a spell, so reaching the
        // fighter's hp means no block helps. A reflected spell is no reason to give up.
        if (theirMagic && !reflected && me.Hp() <= m0) return BT_C_SURRENDER;
        const int f2 = ChoiceCpuCommandLocal::Fin(o, s, BT_C_DEFEND);
        if (!ChoiceCpuCommandLocal::Enabled(own, ChoiceCpuCommandLocal::kCounterBit) && theirFinisher && me.Hp() <= f2) return BT_C_SURRENDER;
        // A normal computer player does not give up merely for being outmatched.
        const bool normalPlayer = !me.Monster() && !me.Cautious();
        if (!normalPlayer) {
            if (me.Monster() && me.p->type == unsigned(kMonsterSlipAway)) return BT_C_SURRENDER;
            // Outmatched means that neither its attack nor its magic does more than a third of
            // their present hp: against 90 hp, both must be 30 or less.
            if (aatk <= them.Hp() / 3 && mmine <= them.Hp() / 3) return BT_C_SURRENDER;
        }
    }

    // Reads own instead of mask: the mask also drops the counter when the opponent has no
    // finisher, yet here it has to stay available against a plain attack that would kill through a
    // defence.
    if (theirAttack && me.Hp() <= d2 && ChoiceCpuCommandLocal::Enabled(own, ChoiceCpuCommandLocal::kCounterBit)) return BT_C_COUNTER;

    if (magicDefence) {
        if (theirMagic && counter && theirFinisher) {
            const int f0 = ChoiceCpuCommandLocal::Fin(o, s, BT_C_MAGIC_DEFENCE);
            // Magic defence would fall to the finisher and a defence would fall to the spell, so
            // the guess between the two blows is an even draw.
            if (f0 >= me.Hp() && tm >= me.Hp()) return (CRandom::Rand() & 1u) == 0 ? BT_C_COUNTER : BT_C_MAGIC_DEFENCE;
        }
        if (theirMagic) {
            // Magic defence wins when the spell hurts more than the attack, when its threat is 5,
            // or when the attack does nothing; a d2 of -1 also lands here.
            if (tm > d2 || k >= 5 || d2 <= 0) return BT_C_MAGIC_DEFENCE;
        }
    }

    // The attack would kill through magic defence or counter. The case where it also kills through
    // a defence has already returned above if the counter was free.
    if (defend && theirAttack && (me.Hp() <= d0 || me.Hp() <= d1)) return BT_C_DEFEND;

    if (magicDefence && theirMagic && k >= 2) return BT_C_MAGIC_DEFENCE;

    // Counters only if both their attack and their magic, taken against a counter, would leave the
    // fighter standing.
    if (counter && theirFinisher && me.Hp() > d1) {
        const int m1 = ChoiceCpuCommandLocal::Mag(o, s, BT_C_COUNTER);
        if (me.Hp() > m1) return BT_C_COUNTER;
    }

    return defend ? BT_C_DEFEND : BT_C_NOTHING;
}

int BtCpuWeightedPick(const CpuWeightRow& row, int mask) {
    // The draw is compared with the cumulative thresholds. With the row 51, 89, 204, 255, a draw
    // of 51 gives command 0, 52 gives command 1 and 205 gives command 3. The last threshold of 255
    // ensures a match.
    const int b = static_cast<int>(CRandom::Rand() & 0xFFu);
    int c = BT_C_SKILL;
    for (int i = 0; i < 4; ++i) {
        if (row[std::size_t(i)] >= b) {
            c = i;
            break;
        }
    }
    // A disabled result is not redrawn from the row; the weights are dropped and PickRandom
    // chooses from the free commands. With mask 9 and a drawn command 0, the list is 1 and 2.
    if (ChoiceCpuCommandLocal::Enabled(mask, 1 << c)) return c;
    int enabled[4] = {};
    int count = 0;
    for (int i = 0; i < 4; ++i)
        if (ChoiceCpuCommandLocal::Enabled(mask, 1 << i)) enabled[count++] = i;
    // Keeps PickRandom from being called with an empty list when the mask is 15.
    if (count == 0) return BT_C_NOTHING;
    return PickRandom(enabled, count);
}

} // namespace Battle
