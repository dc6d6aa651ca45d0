/*
 * Chooses between the spell's side effect and the target's defence magic in the first call, then
 * uses m_resume to play effects that need several stages. Wait stores the next stage and yields;
 * Finish ends the sequence. Healing is applied and shown at once, absorption shows its number
 * after the uses are handed over, and Seal Bounce+ gives its two seals in separate stages. What
 * later stages need is kept in members, since locals do not survive a yield.
 */
#include "battle/influence/CoSetMgcInfluence.h"

#include "battle/state/DirectionState.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/influence/Influences.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/CoBsSetStatus.h"
#include "battle/state/DamageNumber.h"
#include "foundation/records/Param.h"
#include "game/script/FighterServices.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoSetMgcInfluenceLocal {

// Values of the target's m_def that have an effect here; with a value outside this list the
// sequence just finishes.
enum DefenceMagic : int {
    kDrainMagicH = 4,
    kDrainMPlus = 5,
    kAbsorbMagic = 6,
    kAbsorbMPlus = 7,
    kAbsorbMDX = 8,
    kMGuardH = 9,
    kSealBounce = 10,
    kSealBouncePlus = 11,
    kDrainMagicM = 12,
    kDrainMagicD = 13,
    kStunBounce = 14,
    kBounce = 15,
};

constexpr int kHealColour = 2;
constexpr int kUsesColour = 1;

// Steps after the first.
constexpr int kDone = 1;
constexpr int kShowUses = 2;      // the absorbed uses have been handed over
constexpr int kGuardHNumber = 3;  // M Guard H: waiting for the HP number to go
constexpr int kSecondSeal = 4;    // Seal Bounce+: the offensive seal is done

} // namespace CoSetMgcInfluenceLocal

bool CoSetMgcInfluence::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart: {
        // The lowest bit of the slot gives the side: slots 0 and 2 read side 0, slots 1 and 3 side
        // 1. Bounce needs the spell too, so this runs before the branch.
        GetSideAttackMagic(m_caster & 1, &m_attackMagic, &m_uses);
        if (m_command != BT_C_MAGIC_DEFENCE) {
            // A true result means the side effect is still running, so this sequence stays to wait
            // for it; otherwise it ends now.
            if (Influence::AtkMgcInflnc(self, m_caster, m_target, m_attackMagic, m_damage)) return Wait(CoSetMgcInfluenceLocal::kDone);
            return Finish();
        }
        if (Direction.restoreCode != 0) return Finish();
        return DefenceMagic(self);
    }
    case CoSetMgcInfluenceLocal::kShowUses:
        ShowDamageNumber(m_target, m_shownUses, CoSetMgcInfluenceLocal::kUsesColour);
        return Finish();
    case CoSetMgcInfluenceLocal::kGuardHNumber:
        // m_resume is left unchanged, so this stage repeats until the healing number has gone.
        // Going on earlier would start the absorption, with its own number, while that one is
        // still shown.
        if (IsDamageNumberShown()) return true;
        // Without attack magic there is nothing to add uses to; the 100 HP have already been
        // given.
        if (GetSlot(m_target)->param->m_atk == 0) return Finish();
        return Absorb(self, 3);
    case CoSetMgcInfluenceLocal::kSecondSeal:
        BsSetStatus(Influence::AsGame(self), m_caster, BST_DM_SEAL, true);
        return Wait(CoSetMgcInfluenceLocal::kDone);
    default: return Finish();
    }
}

bool CoSetMgcInfluence::DefenceMagic(const QXFramework::Behaviour::Ptr& self) {
    Game::GameBehaviour& game = Influence::AsGame(self);
    const BattleSlot& target = *GetSlot(m_target);
    switch (target.param->m_def) {
    case CoSetMgcInfluenceLocal::kDrainMagicH:
    case CoSetMgcInfluenceLocal::kDrainMPlus: {
        // Drain Magic H restores 100 HP and Drain M+ 200.
        const int amount = target.param->m_def == CoSetMgcInfluenceLocal::kDrainMagicH ? 100 : 200;
        Game::AddHp(target.fighter, amount);
        ShowDamageNumber(m_target, amount, CoSetMgcInfluenceLocal::kHealColour);
        return Finish();
    }
    case CoSetMgcInfluenceLocal::kAbsorbMagic:
    case CoSetMgcInfluenceLocal::kAbsorbMPlus:
    case CoSetMgcInfluenceLocal::kAbsorbMDX: {
        if (target.param->m_atk == 0) return Finish();
        // Absorb Magic gives 1 use, Absorb M+ 3 and Absorb MDX 5.
        const int uses = target.param->m_def == CoSetMgcInfluenceLocal::kAbsorbMagic ? 1 : target.param->m_def == CoSetMgcInfluenceLocal::kAbsorbMPlus ? 3 : 5;
        return Absorb(self, uses);
    }
    case CoSetMgcInfluenceLocal::kMGuardH:
        Game::AddHp(target.fighter, 100);
        ShowDamageNumber(m_target, 100, CoSetMgcInfluenceLocal::kHealColour);
        return Wait(CoSetMgcInfluenceLocal::kGuardHNumber);
    case CoSetMgcInfluenceLocal::kSealBounce: BsSetStatus(game, m_caster, BST_AM_SEAL, true); return Wait(CoSetMgcInfluenceLocal::kDone);
    // Only the first seal is set here; the defensive one waits for kSecondSeal, so the two status
    // sequences run one after the other.
    case CoSetMgcInfluenceLocal::kSealBouncePlus: BsSetStatus(game, m_caster, BST_AM_SEAL, true); return Wait(CoSetMgcInfluenceLocal::kSecondSeal);
    case CoSetMgcInfluenceLocal::kDrainMagicM: BsSetStatus(game, m_target, BST_CONCENT, true); return Wait(CoSetMgcInfluenceLocal::kDone);
    case CoSetMgcInfluenceLocal::kDrainMagicD: BsSetStatus(game, m_target, BST_STOOD, true); return Wait(CoSetMgcInfluenceLocal::kDone);
    case CoSetMgcInfluenceLocal::kStunBounce: BsSetStatus(game, m_caster, BST_STOP, true); return Wait(CoSetMgcInfluenceLocal::kDone);
    case CoSetMgcInfluenceLocal::kBounce:
        // Caster and target change places: the spell's own side effect now falls on the fighter
        // who cast it, with the same damage value.
        if (Influence::AtkMgcInflnc(self, m_target, m_caster, m_attackMagic, m_damage)) return Wait(CoSetMgcInfluenceLocal::kDone);
        return Finish();
    default: return Finish();
    }
}

// Both callers have checked that m_atk is not 0. The uses go to the magic the target itself
// carries, not to the spell that hit it, and the count is kept in m_shownUses for the stage that
// shows it.
bool CoSetMgcInfluence::Absorb(const QXFramework::Behaviour::Ptr& self, int uses) {
    const BattleSlot& target = *GetSlot(m_target);
    m_shownUses = uses;
    GameWork::GoodsScenes::GetArms(*self, target.fighter, GameWork::kGoodsAttackMagic + int(target.param->m_atk),
                                   uses, 1);
    return Wait(CoSetMgcInfluenceLocal::kShowUses);
}

} // namespace Battle
