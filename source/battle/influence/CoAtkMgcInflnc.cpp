/*
 * Applies what an attack magic does to its target beyond the blow itself. The first pass makes the
 * whole change in Apply, writing straight into the caster's and target's parameters. It then
 * either finishes at once or waits for the message or sequence just started. Only the toll has a
 * second stage of its own. Spells that deal damage here also leave the outcome in the shared
 * Direction.restoreCode.
 */
#include "battle/influence/CoAtkMgcInflnc.h"

#include "battle/state/DirectionState.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/InfluenceRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/services/BattleServices.h"
#include "battle/sequences/CoBattleInn.h"
#include "gamework/death/Death.h"
#include "battle/state/CoBsSetStatus.h"
#include "battle/state/DamageNumber.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/script/FighterServices.h"
#include "gamework/rules/Goods.h"

#include <algorithm>

namespace Battle {

namespace CoAtkMgcInflncLocal {

enum AttackMagic : int {
    kSealMagicA = 10,
    kSealMagicD = 11,
    kCurse = 12,
    kSleepyTime = 13,
    kPickpocket = 15,
    kMug = 16,
    kDrain = 17,
    kSwap = 18,
    kBanish = 19,
    kRust = 22,
    kTornado = 25,
    kTidalWave = 26,
    kQuake = 27,
    kTrollToll = 30,
    kGigaDrain = 34,
};

constexpr unsigned int kSleepBeastItem = 28;
constexpr int kMaxMagicUses = 99;

// Steps after the first.
constexpr int kDone = 1;
constexpr int kTrollTollCash = 2;

} // namespace CoAtkMgcInflncLocal

bool CoAtkMgcInflnc::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        // A damage of -1 skips the side effect altogether: no message, no change.
        if (m_damage == -1) return Finish();
        return Apply(self);
    case CoAtkMgcInflncLocal::kTrollTollCash:
        if (BtMsgNowMoney(*self, m_target)) return Wait(CoAtkMgcInflncLocal::kDone);
        return Finish();
    // Also the normal end after a wait, since kDone has no case of its own.
    default: return Finish();
    }
}

bool CoAtkMgcInflnc::Apply(const QXFramework::Behaviour::Ptr& self) {
    using Influence::NameArg;
    using Influence::NumberArg;
    Game::GameBehaviour& game = Influence::AsGame(self);
    const BattleSlot& casterSlot = *GetSlot(m_caster);
    // Both slots must be occupied, as the slot and its param are dereferenced unchecked.
    const BattleSlot& targetSlot = *GetSlot(m_target);
    GameWork::Param& c = *casterSlot.param;
    GameWork::Param& t = *targetSlot.param;
    const int cf = casterSlot.fighter, tf = targetSlot.fighter;

    switch (m_magic) {
    case CoAtkMgcInflncLocal::kSealMagicA:
        if (t.m_atk != 0) {
            // Attack magic has a use count that must go with it; the defence magic below has none
            // to clear.
            t.m_atk_n = 0;
            t.m_atk = 0;
            game.MessageWait(509, 0, {NameArg(t)});
        } else {
            game.MessageWait(568, 0);
        }
        return Wait(CoAtkMgcInflncLocal::kDone);
    case CoAtkMgcInflncLocal::kSealMagicD:
        if (t.m_def != 0) {
            t.m_def = 0;
            game.MessageWait(493, 0, {NameArg(t)});
        } else {
            game.MessageWait(568, 0);
        }
        return Wait(CoAtkMgcInflncLocal::kDone);
    case CoAtkMgcInflncLocal::kCurse: BsSetStatus(game, m_target, BST_CURSE, true); return Wait(CoAtkMgcInflncLocal::kDone);
    case CoAtkMgcInflncLocal::kSleepyTime: {
        // Only fighters 0 to 3 have a PlayerParam with items; the others go straight to the sleep
        // status.
        if (tf < 4) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(tf);
            auto beast = std::find(player.item.begin(), player.item.end(), CoAtkMgcInflncLocal::kSleepBeastItem);
            // Only the first matching item is used up, so a player with two keeps one for the next
            // time.
            if (beast != player.item.end()) {
                *beast = 0;
                // Closes up the list after the used entry was set to 0. The target then gets the
                // CoBattleInn sequence in place of the sleep status.
                GameWork::Goods::GetInstance().SortItems(tf);
                game.StartCo(Game::GameBehaviour::MakeCo<CoBattleInn>(m_target));
                return Wait(CoAtkMgcInflncLocal::kDone);
            }
        }
        BsSetStatus(game, m_target, BST_SLEEP, true);
        return Wait(CoAtkMgcInflncLocal::kDone);
    }
    case CoAtkMgcInflncLocal::kPickpocket:
        // False means there is nothing to wait for, so the step ends in this pass.
        if (BaZenitakeCom(game, &c, &t, t.money / 2)) return Wait(CoAtkMgcInflncLocal::kDone);
        return Finish();
    case CoAtkMgcInflncLocal::kMug:
        if (BaZenitakeCom(game, &c, &t, t.money)) return Wait(CoAtkMgcInflncLocal::kDone);
        return Finish();
    case CoAtkMgcInflncLocal::kDrain:
        // Fixed before the damage lowers t.hp, so the loss, the gain and the message share one
        // number. A target with 81 HP loses 40 and the caster is given 40.
        m_amount = t.hp / 2;
        Direction.restoreCode = Game::DamageFighter(tf, cf, m_amount, true);
        Game::AddHp(cf, m_amount);
        ShowDamageNumber(m_caster, m_amount, 2);
        game.MessageWait(505, 0, {NameArg(c), NameArg(t), NumberArg(m_amount)});
        return Wait(CoAtkMgcInflncLocal::kDone);
    case CoAtkMgcInflncLocal::kSwap:
        // Keeps the target's HP, which the next lines overwrite. Each side is set to 0 before the
        // other's HP is added: with caster 30 and target 80, the target is given 30 from zero and
        // the caster 80 from zero.
        m_amount = t.hp;
        t.hp = 0;
        Game::AddHp(tf, c.hp);
        c.hp = 0;
        Game::AddHp(cf, m_amount);
        game.MessageWait(504, 0, {NameArg(c), NameArg(t)});
        return Wait(CoAtkMgcInflncLocal::kDone);
    case CoAtkMgcInflncLocal::kBanish:
        c.hp = 1;
        // The caster has already been brought down to 1 HP, whatever comes of this damage.
        Direction.restoreCode = Game::DamageFighter(tf, cf, 9999, true);
        return Finish();
    case CoAtkMgcInflncLocal::kRust:
    case CoAtkMgcInflncLocal::kQuake:
        if (BtLostWeapon(game, m_target)) return Wait(CoAtkMgcInflncLocal::kDone);
        return Finish();
    case CoAtkMgcInflncLocal::kTornado:
        // The kind test comes first, so for a target of another kind lose_treasure is not called.
        if (targetSlot.kind == 1 && GameWork::Death::GetInstance().lose_treasure(game, tf, 0, 0)) return Wait(CoAtkMgcInflncLocal::kDone);
        return Finish();
    case CoAtkMgcInflncLocal::kTidalWave:
        // One random bit decides between items and magic. The draw is made only for a target of
        // kind 1, so other targets leave the random sequence untouched.
        if (targetSlot.kind == 1 && BtClearBelong(game, m_target, (CRandom::Rand() & 1) ? kLoseItems : kLoseMagic, true))
            return Wait(CoAtkMgcInflncLocal::kDone);
        return Finish();
    case CoAtkMgcInflncLocal::kTrollToll:
        // A target without money gets neither the message nor the cash display.
        if (t.money < 1) return Finish();
        // Changed before the message, which therefore shows the new sum. The caster receives
        // nothing.
        t.money = TrollTollMoney(t.money);
        game.MessageWait(498, 1, {NameArg(t), NumberArg(t.money)});
        return Wait(CoAtkMgcInflncLocal::kTrollTollCash);
    case CoAtkMgcInflncLocal::kGigaDrain: {
        // The caster takes all the target's uses up to a total of 99: 60 + 45 leaves 99, and the
        // other 6 are lost.
        c.m_atk_n = std::min(c.m_atk_n + t.m_atk_n, CoAtkMgcInflncLocal::kMaxMagicUses);
        t.m_atk_n = 0;
        const int share = GigaDrainShare(t.money);
        if (share > 0) {
            c.money = MoneyAfter(c.money, share);
            // The share is widened to 64 bits before it is negated, and the same share was just
            // added to the caster.
            t.money = MoneyAfter(t.money, -std::int64_t(share));
        }
        // Must precede the reset to 1, or nothing would be left to hand over. A target with 50 HP
        // gives 49.
        Game::AddHp(cf, t.hp - 1);
        t.hp = 1;
        game.MessageWait(502, 0, {NameArg(t)});
        return Wait(CoAtkMgcInflncLocal::kDone);
    }
    default: return Finish();
    }
}

} // namespace Battle
