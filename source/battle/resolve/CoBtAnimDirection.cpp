/*
 * Plays one side's action in a battle round as a resumable sequence: weapon effects, the surrender
 * check, the blow, and possibly a second blow by the partner. Resolve turns the chosen command
 * into a damage value before BaMain shows it, and the defender's HP is tested only after that
 * presentation has ended. The shared order is edited in place, so a cursed blow or a follow-up
 * changes the slots that later steps read. EndCode carries the result out: 0 the fight goes on, 1
 * the defender is down, 2 a surrender, 3 an escape.
 */
#include "battle/resolve/CoBtAnimDirection.h"

#include "battle/resolve/BaMain.h"
#include "battle/resolve/CoComSurrender.h"
#include "battle/resolve/CoSrrndrDrctn.h"
#include "battle/resolve/CoWeaponEffect.h"
#include "battle/rules/BattleDamage.h"
#include "battle/rules/DamageFormulas.h"
#include "battle/rules/SurrenderRules.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "game/rules/Fighters.h"
#include "random/CRandom.h"

namespace Battle {

namespace CoBtAnimDirectionLocal {

enum Step : int {
    kBegin = 0,
    kWeaponsDone,
    kSurrenderChecked,
    kSurrenderShown,
    kBlowShown,
    kFollowUpShown,
};

constexpr int kStatusCurse = 5;
constexpr int kSkillSlipAway = 8;
constexpr int kSkillIronSlicingSword = 27;
constexpr unsigned int kSlipAwayFlag = 128;
constexpr int kFirstUnionSpell = 31;

// The slot must hold a fighter, as neither pointer is tested.
GameWork::Param& SlotParam(int slot) { return *GetSlot(slot)->param; }

// Slots of kind 1 never match, nor do slots without parameters.
bool IsMonsterRow(int slot, int row) {
    const BattleSlot& s = *GetSlot(slot);
    return s.kind != 1 && s.param && int(s.param->type) == row;
}

// A cursed fighter's blow turns on itself when its byte is 0-63 (one draw, cursed fighters only).
bool CurseTurnsBlow(int slot) {
    // Returns before drawing, so fighters without the curse leave the random sequence untouched.
    // For the others, 64 of the 256 byte values turn the blow, one in four.
    if (!SlotParam(slot).status[kStatusCurse]) return false;
    return (CRandom::Rand() & 0xFFu) <= 63;
}

} // namespace CoBtAnimDirectionLocal

// A slot without parameters counts as not down.
bool CoBtAnimDirection::DefenderDown() const {
    const BattleSlot& s = *GetSlot(m_order->defenderSlot);
    return s.param && s.param->hp <= 0;
}

// Works out m_damage for the acting side's command, using up the stored boost of that command on
// the way. It may also redirect the order and set m_escape.
void CoBtAnimDirection::Resolve() {
    PL_ODER& order = *m_order;
    const int acting = order.actingSide;
    const int other = order.otherSide;
    const int response = GetSide(other & 1).command;
    m_command = GetSide(acting & 1).command;
    GameWork::Param& actor = CoBtAnimDirectionLocal::SlotParam(acting);
    switch (m_command) {
    case BT_C_MAGIC:
        GetSideAttackMagic(acting, &m_spell, &m_uses);
        m_damage = BtCalcMagicDamage(order, response);
        // Cleared only after the damage is computed, so the formula still finds it.
        actor.bt_stat.concent = 0;
        m_damage = SpellSpread(m_damage);
        break;
    case BT_C_FINISHER:
        actor.bt_stat.accum = 0;
        if (CoBtAnimDirectionLocal::CurseTurnsBlow(acting)) {
            // The blow lands on the actor without a hit check and against no response, since the
            // opponent's command does not apply. DefenderDown will then look at the actor.
            order.attackerSlot = order.defenderSlot = acting;
            m_damage = BtCalcStrikeDamage(order, BT_C_NOTHING);
            BtDamageSpread(m_damage, order);
            break;
        }
        m_damage = BtCalcStrikeDamage(order, response);
        // The hit check is made only while the actor is still the attacker in the order.
        if (order.attackerSlot == acting && !BtHitCheck(acting, other, response)) m_damage = kDamageMiss;
        BtDamageSpread(m_damage, order);
        break;
    // Unlike the finisher, the hit is checked first, and damage and boost are worked out only for
    // a hit.
    case BT_C_ATTACK:
        actor.bt_stat.accum = 0;
        if (CoBtAnimDirectionLocal::CurseTurnsBlow(acting)) {
            order.attackerSlot = order.defenderSlot = acting;
            m_damage = BtCalcAttackDamage(acting, acting, BT_C_NOTHING);
            BtDamageSpread(m_damage, order);
            break;
        }
        if (BtHitCheck(acting, other, response)) {
            m_damage = BtCalcAttackDamage(acting, other, response);
            BtDamageBoost(acting);
        } else {
            m_damage = kDamageMiss;
        }
        BtDamageSpread(m_damage, order);
        break;
    case BT_C_SKILL: {
        m_skill = GetSlotSpecialSkill(acting);
        bool success = true;
        // This monster's skill skips the chance and always succeeds.
        if (!CoBtAnimDirectionLocal::IsMonsterRow(acting, kMonsterSlipAway))
            success = SkillSucceeds(SkillSuccessChance(m_skill, GetSlot(other)->fighter));
        if (!success) {
            // Leaves before m_escape can be set, so a failed skill does not end the fight.
            m_damage = kDamageMiss;
            break;
        }
        m_damage = kDamageNone;
        if (m_skill == CoBtAnimDirectionLocal::kSkillSlipAway) {
            m_escape = true;
            // Only a kind 1 slot has the flag to clear; the mask removes that one bit, so 133
            // becomes 5.
            if (GetSlot(acting)->kind == 1)
                if (GameWork::PlayerParam* pp = Game::GetFighterParams(GetSlot(acting)->fighter).first)
                    pp->flg &= ~CoBtAnimDirectionLocal::kSlipAwayFlag;
        } else if (m_skill == CoBtAnimDirectionLocal::kSkillIronSlicingSword) {
            m_damage = IronSlicingSwordDamage(actor.atk);
        }
        break;
    }
    default: m_damage = 0; break;
    }
    // Recomputes the stats now that the boosts used above have been cleared.
    Game::CalcFighterParam(GetSlot(acting)->fighter);
}

// Lets the partner repeat the command, hitting or missing on its own check. Returns false, with
// the order unchanged, when there is no partner, when the attacker is not the actor, or when the
// command is neither finisher nor attack.
bool CoBtAnimDirection::FollowUp() {
    PL_ODER& order = *m_order;
    const int acting = order.actingSide;
    // The range test comes first because acting indexes a two-entry lookup.
    if (acting < 0 || acting > 1 || !State().partnerPresent[std::size_t(acting)]) return false;
    if (order.attackerSlot != acting) return false;
    if (m_command != BT_C_FINISHER && m_command != BT_C_ATTACK) return false;
    const int partner = acting + 2;
    const int other = order.otherSide;
    const int response = GetSide(other & 1).command;
    // From here on the order describes the partner's blow. For side 1 the partner is slot 3, whose
    // lowest bit still leads to the command of side 1.
    order.actingSide = partner;
    order.attackerSlot = partner;
    order.defenderSlot = other;
    if (BtHitCheck(partner, other, response)) {
        m_damage = m_command == BT_C_ATTACK ? BtCalcAttackDamage(partner, other, response)
                                            : BtCalcStrikeDamage(order, response);
        BtDamageBoost(partner);
    } else {
        m_damage = kDamageMiss;
    }
    BtDamageSpread(m_damage, order);
    return true;
}

bool CoBtAnimDirection::operator()(QXFramework::Behaviour::Ptr self) {
    PL_ODER& order = *m_order;
    switch (m_resume) {
    case CoBtAnimDirectionLocal::kBegin:
        EndCode = 0;
        m_damage = 0;
        m_escape = false;
        // Set afresh on each run, because a curse or follow-up may have changed the slots.
        order.attackerSlot = order.actingSide;
        order.defenderSlot = order.otherSide;
        m_resume = CoBtAnimDirectionLocal::kWeaponsDone;
        self->GetCoroutines().Start(std::make_shared<CoWeaponEffect>(order.actingSide, order.otherSide));
        return true;
    case CoBtAnimDirectionLocal::kWeaponsDone:
        m_resume = CoBtAnimDirectionLocal::kSurrenderChecked;
        self->GetCoroutines().Start(std::make_shared<CoComSurrender>(order.actingSide, order.otherSide));
        return true;
    case CoBtAnimDirectionLocal::kSurrenderChecked:
        if (SurrenderFlag) {
            m_resume = CoBtAnimDirectionLocal::kSurrenderShown;
            // The surrenderer is seen alone.
            ShowSlotObjects(order.actingSide, false);
            self->GetCoroutines().Start(std::make_shared<CoSrrndrDrctn>(order.otherSide));
            return true;
        }
        // The outcome is fixed before anything is shown; the HP is taken off during BaMain, so it
        // cannot be tested until the next step.
        Resolve();
        m_resume = CoBtAnimDirectionLocal::kBlowShown;
        BaMain(*self, order, m_damage);
        return true;
    case CoBtAnimDirectionLocal::kSurrenderShown:
        ShowSlotObjects(order.actingSide, true);
        EndCode = 2;
        m_resume = kFinished;
        return false;
    case CoBtAnimDirectionLocal::kBlowShown: {
        // The cost is paid after the spell has been shown, and not at all when m_AMagicCount is 1.
        // The tests for a positive count keep it from going below 0.
        if (m_command == BT_C_MAGIC && int(GameWork::PevInstance().m_AMagicCount) != 1) {
            GameWork::Param& actor = CoBtAnimDirectionLocal::SlotParam(order.actingSide);
            if (actor.m_atk_n > 0) --actor.m_atk_n;
            // From spell 31 on the partner pays too; for side 0 that is slot 2.
            if (m_spell >= CoBtAnimDirectionLocal::kFirstUnionSpell) {
                const BattleSlot& partner = *GetSlot(order.actingSide + 2);
                if (partner.param && partner.param->m_atk_n > 0) --partner.param->m_atk_n;
            }
        }
        // Tested ahead of the HP, so an escape ends the action without a follow-up.
        if (m_escape) {
            EndCode = 3;
            m_resume = kFinished;
            return false;
        }
        // A defender already down gets no second blow.
        if (DefenderDown()) {
            EndCode = 1;
            m_resume = kFinished;
            return false;
        }
        if (FollowUp()) {
            m_resume = CoBtAnimDirectionLocal::kFollowUpShown;
            BaMain(*self, order, m_damage);
            return true;
        }
        EndCode = 0;
        m_resume = kFinished;
        return false;
    }
    case CoBtAnimDirectionLocal::kFollowUpShown:
        // FollowUp has pointed defenderSlot at the opponent, so this tests the fighter the partner
        // struck.
        EndCode = DefenderDown() ? 1 : 0;
        m_resume = kFinished;
        return false;
    default: m_resume = kFinished; return false;
    }
}

} // namespace Battle
