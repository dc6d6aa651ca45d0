/*
 * Runs a chain of optional after-effects as a resumable sequence. Each step returns true when it
 * has started something to wait for, and false lets the next step run within the same call.
 * m_resume holds the step to enter after the wait, while m_status carries a chosen status across
 * one. The steps also pass results through shared state: a strike writes Direction.restoreCode,
 * which can end the chain early, and a shield broken by a weapon is already gone when the Toy
 * Shield step looks for it.
 */
#include "battle/influence/CoSetEtcInfluence.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/InfluenceRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/services/BattleServices.h"
#include "battle/state/CoBsSetStatus.h"
#include "battle/state/DirectionState.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "game/script/FighterServices.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

namespace Battle {

namespace CoSetEtcInfluenceLocal {

// Steps of the influence; each resumes at the next one once what it started has ended.
enum Step : int {
    kMoneyWeapons = 1,
    kWeaponSpecials = 2,
    // Handled in operator() before From is reached; From has no case for it and would finish
    // instead.
    kStatusAfterMessage = 3,
    kSickness = 4,
    kToyShield = 5,
    kEnd = 6,
};

constexpr unsigned int kJokerSword = 40;
constexpr unsigned int kLuckyMallet = 53;
constexpr unsigned int kToyShieldId = 22;
// Compared with the attacker's parameter type, not with its slot.
constexpr unsigned int kSickMonsterRow = 173;
constexpr int kToyShieldChance = 10;

} // namespace CoSetEtcInfluenceLocal

bool CoSetEtcInfluence::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        // Strikes runs only in the first call. Whether or not it has to wait, the money weapons
        // come next.
        if (Strikes(self)) {
            m_resume = CoSetEtcInfluenceLocal::kMoneyWeapons;
            return true;
        }
        return From(self, CoSetEtcInfluenceLocal::kMoneyWeapons);
    }
    // The weapon's message has ended, so the status it announced is now applied. This step always
    // yields, and the sickness follows.
    if (m_resume == CoSetEtcInfluenceLocal::kStatusAfterMessage) {
        BsSetStatus(Influence::AsGame(self), m_action->defenderSlot, BST(m_status), true);
        m_resume = CoSetEtcInfluenceLocal::kSickness;
        return true;
    }
    return From(self, m_resume);
}

// m_resume is set before each step is called, because WeaponSpecials may replace it; setting it
// afterwards would lose the pending status. For a status weapon that acts, step 1 sets 2 and falls
// through, step 2 sets 4, and WeaponSpecials changes that to 3. The next call applies the status
// and sets 4, and the one after enters Sickness.
bool CoSetEtcInfluence::From(const QXFramework::Behaviour::Ptr& self, int step) {
    switch (step) {
    // This step does not look at restoreCode, so the money weapons still work on a defender that a
    // Neck Strike has just felled.
    case CoSetEtcInfluenceLocal::kMoneyWeapons:
        m_resume = CoSetEtcInfluenceLocal::kWeaponSpecials;
        if (MoneyWeapons(self)) return true;
        [[fallthrough]];
    case CoSetEtcInfluenceLocal::kWeaponSpecials:
        // A fallen or revived defender takes no weapon special, sickness or shield break.
        if (Direction.restoreCode != 0) return Finish();
        m_resume = CoSetEtcInfluenceLocal::kSickness;
        if (WeaponSpecials(self)) return true;
        [[fallthrough]];
    case CoSetEtcInfluenceLocal::kSickness:
        m_resume = CoSetEtcInfluenceLocal::kToyShield;
        if (Sickness(self)) return true;
        [[fallthrough]];
    case CoSetEtcInfluenceLocal::kToyShield:
        // kEnd has no case of its own, so resuming there reaches default and finishes.
        m_resume = CoSetEtcInfluenceLocal::kEnd;
        if (ToyShield(self)) return true;
        [[fallthrough]];
    default: return Finish();
    }
}

bool CoSetEtcInfluence::OwnWeaponBlow() const {
    // The range test comes before GetSlot, so only slots 0 and 1 are looked up here. Comparing
    // with attackerSlot rules out a blow struck by another slot for the acting side.
    const int a = m_action->actingSide;
    return Landed() && (a == 0 || a == 1) && GetSlot(a)->kind == 1 && a == m_action->attackerSlot;
}

unsigned int CoSetEtcInfluence::ActingWeapon() const {
    const GameWork::PlayerParam* player = GetSlotPlayerParam(m_action->actingSide);
    // 0 stands for no weapon when the slot has no player record.
    return player ? player->weapon : 0;
}

bool CoSetEtcInfluence::Strikes(const QXFramework::Behaviour::Ptr& self) {
    const BattleSlot& a = *GetSlot(m_action->actingSide);
    const BattleSlot& o = *GetSlot(m_action->otherSide);
    GameWork::BT_STAT& bt = a.param->bt_stat;
    // The strike is tied to the fighter recorded in bt.target. A miss, or a blow on someone else,
    // returns before the flags are touched, so the strike stays armed.
    if (!Landed() || m_action->otherSide != m_action->defenderSlot || o.fighter != bt.target) return false;
    Game::GameBehaviour& game = Influence::AsGame(self);
    // Neck is tested first and returns, so if both flags are set, equipment stays armed after this
    // blow.
    if (bt.neck) {
        bt.neck = false;
        // Stored for the later steps: any result other than 0, whether a fall or a revival, makes
        // From stop before the weapon specials.
        Direction.restoreCode = Game::DamageFighter(o.fighter, a.fighter, 9999, true);
        return game.MessageWait(413, 0, {Influence::NameArg(*o.param)});
    }
    if (bt.equipment) {
        bt.equipment = false;
        return BtLostWeapon(game, m_action->otherSide);
    }
    return false;
}

bool CoSetEtcInfluence::MoneyWeapons(const QXFramework::Behaviour::Ptr& self) {
    if (!OwnWeaponBlow()) return false;
    Game::GameBehaviour& game = Influence::AsGame(self);
    const unsigned int weapon = ActingWeapon();
    GameWork::Param& k = *GetSlot(m_action->attackerSlot)->param;
    GameWork::Param& d = *GetSlot(m_action->defenderSlot)->param;
    if (weapon == CoSetEtcInfluenceLocal::kJokerSword) {
        // A blow that lands on its own striker moves no money.
        if (m_action->attackerSlot == m_action->defenderSlot) return false;
        // Asks for half of the defender's money: 300 gives 150.
        return BaZenitakeCom(game, &k, &d, d.money / 2);
    }
    if (weapon == CoSetEtcInfluenceLocal::kLuckyMallet) {
        // The gain is worked out from the money held before it is added, and kept because the
        // message names the gain rather than the new total.
        m_amount = LuckyMalletGain(k.money);
        k.money = MoneyAfter(k.money, m_amount);
        return game.MessageWait(546, 0, {Influence::GoodsArg(GameWork::kGoodsWeapon, weapon), Influence::NumberArg(m_amount)});
    }
    return false;
}

// Looks up the weapon's single special and tries it against the defender. Breaking a shield or
// armour needs a player record with that equipment worn, whereas a status can fall on a monster
// too.
bool CoSetEtcInfluence::WeaponSpecials(const QXFramework::Behaviour::Ptr& self) {
    if (!OwnWeaponBlow()) return false;
    Game::GameBehaviour& game = Influence::AsGame(self);
    const unsigned int weapon = ActingWeapon();
    const int defender = m_action->defenderSlot;
    const BattleSlot& d = *GetSlot(defender);
    GameWork::PlayerParam* dPlayer = GetSlotPlayerParam(defender);
    const WeaponSpecial special = FindWeaponSpecial(weapon);
    const QXFramework::String_Arg weaponName = Influence::GoodsArg(GameWork::kGoodsWeapon, weapon);

    switch (special.kind) {
    case WeaponSpecial::kStatus:
        if (!WeaponSpecialActs(special, CRandom::Rand())) return false;
        m_status = special.status;
        game.MessageWait(544, 1, {weaponName});
        // Overrides the kSickness that From has just set, so the status is given only after the
        // message.
        m_resume = CoSetEtcInfluenceLocal::kStatusAfterMessage;
        return true;
    case WeaponSpecial::kBreakShield:
        // The draw comes first, so it is used up even when the defender has no shield to break.
        if (!WeaponSpecialActs(special, CRandom::Rand()) || !dPlayer || dPlayer->shield == 0) return false;
        ShatterEquipment(self, defender, GameWork::kGoodsShield + int(dPlayer->shield), true);
        SetSlotStance(self, defender);
        game.MessageWait(547, 0, {weaponName, Influence::NameArg(*d.param),
                                  Influence::GoodsArg(GameWork::kGoodsShield, dPlayer->shield)});
        // Cleared last, because the shatter and the message both read the shield's id; clearing it
        // earlier would pass id 0.
        dPlayer->shield = 0;
        return true;
    case WeaponSpecial::kBreakArmor:
        // Armour only gets the message and is then removed; unlike the shield it has no shatter
        // effect or stance change.
        if (!BtChance(special.chance) || !dPlayer || dPlayer->armor == 0) return false;
        game.MessageWait(547, 0, {weaponName, Influence::NameArg(*d.param),
                                  Influence::GoodsArg(GameWork::kGoodsArmor, dPlayer->armor)});
        dPlayer->armor = 0;
        return true;
    default: return false;
    }
}

bool CoSetEtcInfluence::Sickness(const QXFramework::Behaviour::Ptr& self) {
    const int defender = m_action->defenderSlot;
    // Needs a player character as defender, the carrier as attacker and a landed blow; no chance
    // is rolled in this step.
    if (GetSlot(defender)->kind != 1 || GetSlot(m_action->attackerSlot)->param->type != CoSetEtcInfluenceLocal::kSickMonsterRow || !Landed())
        return false;
    BsSetStatus(Influence::AsGame(self), defender, BST_DISEASE, true);
    return true;
}

bool CoSetEtcInfluence::ToyShield(const QXFramework::Behaviour::Ptr& self) {
    const int defender = m_action->defenderSlot;
    GameWork::PlayerParam* dPlayer = GetSlotPlayerParam(defender);
    // BtChance stands last, so it is called only for a landed blow on a Toy Shield still worn. If
    // a weapon broke the shield two steps earlier, its id is 0 and this step does nothing.
    if (!dPlayer || dPlayer->shield != CoSetEtcInfluenceLocal::kToyShieldId || !Landed() || !BtChance(CoSetEtcInfluenceLocal::kToyShieldChance)) return false;
    ShatterEquipment(self, defender, GameWork::kGoodsShield + int(CoSetEtcInfluenceLocal::kToyShieldId), true);
    SetSlotStance(self, defender);
    Influence::AsGame(self).MessageWait(565, 0, {Influence::GoodsArg(GameWork::kGoodsShield, CoSetEtcInfluenceLocal::kToyShieldId),
                                                 Influence::NameArg(*GetSlot(defender)->param)});
    dPlayer->shield = 0;
    return true;
}

} // namespace Battle
