/*
 * Carries out the receiver's half of a blow, driven by Direction.hitPhase. Each Receive function
 * switches on the phase, runs the matching blow operation and returns the script position: an
 * unchanged position means that the same word is tried again next frame. HitGlance and HitPlain
 * set the phase back to 0, while HitStrike and HitBlow leave it standing. That matters to
 * AdvanceFinishReplay, whose timer counts only frames in phase 2. Damage goes through
 * CoDirection::BtApplyDamage, after the visible reaction has been started.
 */
#include "battle/direction/HitHandlers.h"

#include "battle/direction/CoDirection.h"
#include "battle/direction/DirectionOps.h"
#include "battle/direction/ScriptInstruction.h"
#include "battle/direction/SlotModelAccess.h"
#include "battle/load/BattleResources.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObjects.h"
#include "battle/resolve/BaMain.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/present/BattlePresentation.h"
#include "battle/magic/BtMagic.h"
#include "battle/effects/EffectTables.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Param.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace HitHandlersLocal {

// The model entry of the behaviour that a counter doll is made from.
constexpr std::size_t kCounterModelEntry = 14;

const ScriptWord* End(const ScriptWord* p) {
    const ScriptWord* end = ScriptEndOf(p);
    // Without a known end the position stays, so the handler runs again on the same word.
    return end ? end : p;
}

// The lowest bit selects the side: slots 0 and 2 read side 0, slots 1 and 3 side 1.
BT_C SideCommand(int slot) { return State().sides[std::size_t(slot & 1)].command; }

int ReceiverHp(int slot) {
    const GameWork::Param* param = GetSlot(slot)->param;
    // A slot without a param counts as having 0 hp, which ReceiveMagicHit treats like a fallen
    // receiver.
    return param ? param->hp : 0;
}

// The receiver ends its part of the blow in its stance.
const ScriptWord* Received(BehaviourRef behaviour, int receiver, const ScriptWord* p) {
    SetSlotStance(behaviour, receiver);
    return End(p);
}

void CounterFlash(BehaviourRef behaviour, const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (object) SweepLightFlash(behaviour, object, 0, 128, 255);
}

} // namespace HitHandlersLocal

void HitGlance(BehaviourRef behaviour, int receiver, int other, int damage) {
    BtMagic::Instance().RunPendingCallback(behaviour);
    if (damage >= 0) PlayHitReaction(behaviour, receiver, other, true);
    // The script stays on its word after a glance, so without this the reaction would start again
    // on the next frame.
    Direction.hitPhase = 0;
}

void HitStrike(BehaviourRef behaviour, int receiver, int other, int damage) {
    ClearImageEntries(behaviour);
    BtMagic::Instance().RunPendingCallback(behaviour);
    // Negative damage skips the reaction and the push, yet is still passed to BtApplyDamage below.
    if (damage >= 0) {
        float factor;
        // Tested first, so a strike for 0 gets the impact and the single push even when a fighter
        // hits itself.
        if (damage == 0) {
            HitImpactEffect(behaviour, receiver, other);
            factor = Direction.knockBack;
        } else if (const PL_ODER& action = CoDirection::Running() ? *CoDirection::Running() : CurrentAction;
                   action.defenderSlot == action.attackerSlot) {
            // A fighter that hits itself.
            PlayHitReaction(behaviour, receiver, other, true);
            factor = 2.0f * Direction.knockBack;
        } else if (HitHandlersLocal::SideCommand(0) == BT_C_ATTACK && HitHandlersLocal::SideCommand(1) == BT_C_ATTACK) {
            // An attack against a defending fighter: it takes the blow on its guard.
            PlaySlotAnimeStep(behaviour, receiver, 6);
            HitImpactEffect(behaviour, receiver, other);
            factor = Direction.knockBack;
        } else {
            PlayHitReaction(behaviour, receiver, other, true);
            factor = 2.0f * Direction.knockBack;
        }
        // With Direction.knockBack at 1.5, factor is 1.5 after an impact and 3.0 after a hit
        // reaction, which puts the receiver's target 150 or 300 units away.
        KnockBack(receiver, 30.0f, 0.0f, factor);
    }
    CoDirection::BtApplyDamage(receiver, other, damage);
}

void HitBlow(BehaviourRef behaviour, int receiver, int other, int damage) {
    // Unlike in HitStrike, a blow for 0 shows nothing here; it only reaches BtApplyDamage.
    if (damage > 0) {
        PlayHitReaction(behaviour, receiver, other, false);
        KnockBack(receiver, 30.0f, 0.0f, 2.0f * Direction.knockBack);
    }
    CoDirection::BtApplyDamage(receiver, other, damage);
}

void HitPlain(BehaviourRef behaviour, int receiver, int other, int damage) {
    BtMagic::Instance().RunPendingCallback(behaviour);
    // Only the exact value -1 suppresses the reaction; 0 still plays it.
    if (damage != -1) PlayHitReaction(behaviour, receiver, other, false);
    Direction.hitPhase = 0;
    CoDirection::BtApplyDamage(receiver, other, damage);
}

void BeginCounterPose(BehaviourRef behaviour, int slot) {
    if (slot < 0 || slot >= kBattleSlots) return;
    const BattleSlot& s = *GetSlot(slot);
    const std::shared_ptr<QXFramework::S3DObject> own = SlotObject(slot);
    // Only the main slots have a doll; a partner of class 3 counters in its own model.
    const bool doll = s.playerModel == 1 && s.param && s.param->type == 3 && slot < 2;
    if (doll) {
        std::shared_ptr<QXFramework::S3DObject> counter;
        const std::shared_ptr<QX3D::ModelData>& data = Resources().dolls[std::size_t(slot)];
        // Entry 14 needs a list of at least 15 models. If a condition fails, no doll is made and
        // the fighter's own model stays visible, but the attack effect and the voice below still
        // run.
        if (behaviour && data && behaviour->GetModels().size() > HitHandlersLocal::kCounterModelEntry) {
            behaviour->SetModelData(HitHandlersLocal::kCounterModelEntry, data);
            std::array<float, 4> at{0.0f, 0.0f, 0.0f, 1.0f};
            // The doll takes its place from the slot's shadow and its rotation from the fighter's
            // model; whichever is missing leaves the default.
            if (const auto* shadow = dynamic_cast<const QXFramework::S3DObject*>(s.shadow.get()))
                if (shadow->GetModel() && shadow->GetModel()->coordinate) at = shadow->GetModel()->coordinate[0].position;
            std::array<float, 4> turn{0.0f, 0.0f, 0.0f, 1.0f};
            if (own && own->GetModel() && own->GetModel()->coordinate) turn = own->GetModel()->coordinate[0].rotation;
            counter = std::dynamic_pointer_cast<QXFramework::S3DObject>(
                behaviour->CreateModelObjectFree(int(HitHandlersLocal::kCounterModelEntry), -1, at, turn));
        }
        if (counter) {
            Direction.counterModels[std::size_t(slot)] = counter;
            if (own) {
                // Hidden rather than removed, and only once the doll exists, so a failed creation
                // does not leave the fighter invisible.
                own->SetAttr(own->GetAttr() & ~QXFramework::S3DObject::kVisible);
                if (const auto* player = dynamic_cast<const QX3D::PlayerModel*>(own->GetModel().get()))
                    if (counter->GetModel() && counter->GetModel()->data)
                        player->ApplyColorTables(*counter->GetModel()->data);
            }
            HitHandlersLocal::CounterFlash(behaviour, counter);
        }
        SetAttackEffectId(slot);
        PlaySlotVoice(slot, 5);
        return;
    }
    HitHandlersLocal::CounterFlash(behaviour, own);
    SetAttackEffectId(slot);
    if (s.kind == 1) PlaySlotVoice(slot, 5);
}

const ScriptWord* ReceiveHit(BehaviourRef behaviour, int receiver, int other, int damage, const ScriptWord* p) {
    switch (Direction.hitPhase) {
    case 1: HitGlance(behaviour, receiver, other, damage); return p;
    case 2: HitStrike(behaviour, receiver, other, damage); return p + 1;
    case 3: HitBlow(behaviour, receiver, other, damage); return p + 1;
    case 4: return HitHandlersLocal::Received(behaviour, receiver, p);
    case 7: HitPlain(behaviour, receiver, other, damage); return p + 1;
    default: return p;
    }
}

const ScriptWord* ReceiveHitAndJump(BehaviourRef behaviour, int receiver, int other, int damage,
                                    const ScriptWord* p) {
    switch (Direction.hitPhase) {
    case 1: HitGlance(behaviour, receiver, other, damage); return p;
    // p[1] holds the jump target, which phases 2, 3 and 7 take; phase 5 uses p + 2 to step over it
    // and play on in sequence.
    case 2: HitStrike(behaviour, receiver, other, damage); return ScriptTarget(p[1]);
    case 3: HitBlow(behaviour, receiver, other, damage); return ScriptTarget(p[1]);
    case 4: return HitHandlersLocal::Received(behaviour, receiver, p);
    case 5:
        // The order matters: the shot at distance 650 with 0 frames is the starting point for the
        // 20-frame move out to 1000.
        MoveCameraToSlot(receiver, 1, 360, 650.0f, 0);
        MoveCameraToSlot(receiver, 1, 360, 1000.0f, 20);
        BeginCounterPose(behaviour, receiver);
        return p + 2;
    case 7: HitPlain(behaviour, receiver, other, damage); return ScriptTarget(p[1]);
    default: return p;
    }
}

const ScriptWord* ReceiveMagicHit(BehaviourRef behaviour, int receiver, int other, int damage, const ScriptWord* p) {
    switch (Direction.hitPhase) {
    case 1: HitGlance(behaviour, receiver, other, damage); return p;
    case 2:
        // If the other side's command is not magic, or the receiver has no hp left, impact and
        // damage fall in the same frame through HitStrike.
        if (HitHandlersLocal::SideCommand(other) != BT_C_MAGIC || HitHandlersLocal::ReceiverHp(receiver) == 0) {
            HitStrike(behaviour, receiver, other, damage);
            return ScriptTarget(p[1]);
        }
        // A spell reaches a living receiver: the impact now, the damage in the next phase.
        Direction.hitPhase = 3;
        ClearImageEntries(behaviour);
        HitImpactEffect(behaviour, receiver, other);
        KnockBack(receiver, 30.0f, 0.0f, Direction.knockBack);
        return p;
    case 3: {
        SetBattleSpeed(kBattleSpeed);
        CoDirection::BtApplyDamage(receiver, other, damage);
        const GameWork::Param* param = GetSlot(receiver)->param;
        // Hp is read after the damage, so a receiver left with none gets kind 0 and its defence
        // magic is not looked up. The same test guards the access to param.
        const std::int64_t kind = HitHandlersLocal::ReceiverHp(receiver) == 0 || !param ? 0 : DefenceEffectKind(int(param->m_def));
        if (kind == 0) {
            Direction.hitPhase = 4;
            return ScriptTarget(p[1]);
        }
        if (kind == 1) {
            if (Direction.restoreCode == 0) {
                // The defence magic's own part of the script follows.
                Direction.hitPhase = 0;
                return p + 2;
            }
            Direction.hitPhase = 4;
            return ScriptTarget(p[1]);
        }
        return p;
    }
    case 4:
        // The deferred path of phase 2 does not run the pending callback, so it is run here before
        // the receiver takes its stance.
        BtMagic::Instance().RunPendingCallback(behaviour);
        return HitHandlersLocal::Received(behaviour, receiver, p);
    case 7: HitPlain(behaviour, receiver, other, damage); return ScriptTarget(p[1]);
    // Steps over the code, its jump target and the word behind it, the one that p + 2 in phase 3
    // would enter.
    case 8: Direction.hitPhase = 0; return p + 3;
    default: return p;
    }
}

} // namespace Battle
