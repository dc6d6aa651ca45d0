// The direction-script interpreter: one step of a script per frame, its wait codes and actions.
#include "battle/direction/CoAnimation.h"
#include "battle/direction/CoDirection.h"
#include "battle/direction/DirectionLoaders.h"
#include "battle/direction/DirectionOps.h"
#include "battle/direction/HitHandlers.h"
#include "battle/direction/ScriptCamera.h"
#include "battle/direction/ScriptInstruction.h"
#include "battle/direction/ScriptMotions.h"
#include "battle/direction/SlotModelAccess.h"
#include "battle/direction/WeaponStrike.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/present/BattlePresentation.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/script/DirectionScript.h"
#include "battle/present/SlotPresentation.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/memory/QXAllocator.h"

namespace Battle {

namespace CoDirectionAnimationLocal {

// Actions one step may run before it gives the frame back (a script that jumps in a circle
// without a wait would otherwise never return).
constexpr int kActionsPerStep = 4096;

// These values stand in the script data itself. All lie above 8000, which is what stops the action
// loop in Animation; ApplyWait then tests the code once per step until it releases.
enum Wait : ScriptWord {
    kWaitNext = 8001,
    kWaitAnimation = 8002,
    kWaitBothAnimations = 8003,
    kWaitArrived = 8004,
    kWaitLanded = 8005,
    kWaitFalling = 8006,
    kWaitFallenTo = 8007,
    kWaitNumber = 8008,
    kWaitHit = 8009,
    kWaitGuardedHit = 8010,
    kWaitMagicStruck = 8011,
    kWaitMagicHit = 8012,
    kWaitHitOrCounter = 8013,
    kWaitCamera = 8014,
    kWaitEffectPlayed = 8015,
    kWaitChargeOver = 8016,
    kWaitOtherFallenTo = 8017,
};

// Script data again, so the numbers must stay. Codes from 36 up that have no name here are handed
// to ScriptCamera under their own number.
enum Action : ScriptWord {
    kEffect = 0,
    kAnimeStepAt = 1,
    kAnimeStep = 2,
    kAnimeStepBoth = 3,
    kAnimeStepLoop = 4,
    kStance = 5,
    kPause = 6,
    kOtherAnime = 7,
    kOtherHome = 8,
    kOtherLift = 9,
    kBeside = 10,
    kRun = 11,
    kRunAbove = 12,
    kRunShort = 13,
    kHome = 14,
    kOutward = 15,
    kStraight = 16,
    kMoving = 17,
    kFollow = 18,
    kUnfollow = 19,
    kBlow = 20,
    kWhiteFlash = 21,
    kLoadDefence = 22,
    kWindUp = 23,
    kDarken = 24,
    kShake = 25,
    kSound = 26,
    kClearTint = 27,
    kScriptedAbility = 28,
    kVoice = 29,
    kCounterJump = 30,
    kThrow = 31,
    kTrails = 32,
    kSmoke = 33,
    kCamera = 34,
    kCameraShot = 35,
    kFieldOfView = 80,
    kWideFieldOfView = 81,
};

// Effect-step kinds the actions choose among.
constexpr int kStepMagic = 1000;
constexpr int kStepUnionMagic = 1004;
// RunAction puts 1005, 1006 and 1009 in place of the step the script asks for: 1006 when the
// caster is itself the defender, 1005 when a spell missed, 1009 when an ability missed.
constexpr int kStepNoEffect = 1005;
constexpr int kStepHandled = 1006;
constexpr int kStepWindUp = 1007;
constexpr int kStepAbility = 1008;
constexpr int kStepSpecialMiss = 1009;

using Ptr = QXFramework::Behaviour::Ptr;

BT_C SideCommand(int slot) { return State().sides[std::size_t(slot & 1)].command; }

// Bit 0 of the animation mode: a one-shot animation has played to its end. A slot without a
// model object has nothing to wait for.
bool AnimationEnded(int slot) {
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    return !model || (model->GetAnimeMode() & QXFramework::S3DObject::kPaused) != 0;
}

// The y axis points down, so a larger y is lower and at or below means y >= height. A slot without
// a position counts as there, so that it cannot hold its script.
bool AtOrBelow(int slot, float height) {
    const std::array<float, 4>* p = SlotPosition(slot);
    return !p || (*p)[1] >= height;
}

// Downward speed is positive. Zero counts as falling too, so the top of a jump already qualifies,
// as does a model at rest.
bool Falling(int slot) {
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    return !model || !ObjectPosition(model) || model->velocity[1] >= 0.0f;
}

// Puts the coroutine on the behaviour's stack. The caller must then report it upwards as started,
// or the script would run on without waiting for it.
void Start(const Ptr& behaviour, int kind, int slot, int damage, int code) {
    behaviour->GetCoroutines().Start(
        std::allocate_shared<CoAnimation>(QX::Allocator<CoAnimation>(), kind, slot, damage, code));
}

// The finishing replay is asked for when a physical blow of phase 2 would defeat a receiver that
// is a player character or a ranked monster; the blow is then held until the replay allows it.
bool RequestsReplay(int self, int phase, int defender, int damage) {
    // The stage test lets a direction ask for the replay just once, because the stage is not 0
    // again when the held blow is retried.
    if (SideCommand(self) == BT_C_MAGIC || phase != 2 || Direction.finishStage != 0) return false;
    const BattleSlot& d = *GetSlot(defender);
    // Damage equal to the remaining hp is already fatal: 30 hp against 30 asks for the replay, 31
    // hp does not.
    if (!d.param || d.param->hp > damage) return false;
    return d.kind == 1 || IsSlotRankedMonster(defender);
}

void SetFieldOfView(float degrees) {
    const std::shared_ptr<QX3D::Camera>& camera = GetBattleCamera().camera;
    if (!camera) return;
    camera->fieldOfView = degrees;
    // The new angle shows only once the projection is rebuilt, which this flag asks for.
    camera->flags |= QX3D::Camera::RebuildProjection;
}

// The wait code at p: whether it releases, and where the script then stands. True when the step
// started a coroutine.
bool ApplyWait(const Ptr& b, int self, int other, int damage, const ScriptWord*& p) {
    // A wait that holds leaves p on its code, so the next step tests it again. One that releases
    // moves p by one word, or by two when a height follows the code.
    switch (*p) {
    // The step before ended on this code, so merely stepping over it now gives a wait of one
    // frame.
    case kWaitNext: ++p; break;
    case kWaitAnimation:
        if (AnimationEnded(self)) ++p;
        break;
    case kWaitBothAnimations:
        // The partner of slot 0 is slot 2. If that slot has no model it counts as ended and the
        // wait depends on self alone.
        if (AnimationEnded(self) && AnimationEnded(self | 2)) ++p;
        break;
    case kWaitArrived:
        if (GetSlot(self)->moving == 0) ++p;
        break;
    case kWaitLanded:
        if (AtOrBelow(self, SlotGround(self))) ++p;
        break;
    case kWaitFalling:
        if (Falling(self)) ++p;
        break;
    case kWaitFallenTo:
        // The falling test keeps a rising fighter from releasing the wait on its way up past the
        // height. Heights are in 1/4096 units: 8192 means 2.0.
        if (Falling(self) && AtOrBelow(self, float(p[1]) / 4096.0f)) p += 2;
        break;
    case kWaitNumber:
        if (!IsDamageNumberShown()) ++p;
        break;
    case kWaitHit:
    case kWaitGuardedHit: p = ReceiveHit(b, self, other, damage, p); break;
    case kWaitMagicStruck:
        // A weapon strike may take the script over and set p itself, so it is asked before the
        // normal release at hit phase 3.
        if (ReleaseForWeaponStrike(self, other, p)) break;
        if (Direction.hitPhase == 3) p = AfterMagicImpact(other, p);
        break;
    case kWaitMagicHit: p = ReceiveMagicHit(b, self, other, damage, p); break;
    case kWaitHitOrCounter: {
        p = ReceiveHitAndJump(b, self, other, damage, p);
        // Phase 5 marks a countered blow, set by kCounterJump in the other script. p has already
        // been moved, so the script goes on from its new place after the pose.
        if (Direction.hitPhase != 5) break;
        const BattleSlot& s = *GetSlot(self);
        // Only a leading slot (0 or 1) with playerModel 1 and type 3 gets code 1, which makes
        // CoAnimation remove the doll and show the fighter again afterwards.
        const bool doll = s.playerModel == 1 && s.param && s.param->type == 3 && self < 2;
        Start(b, CoAnimation::kCounterPose, self, damage, doll ? 1 : 0);
        return true;
    }
    case kWaitCamera:
        if (GetBattleCamera().mode == kCameraStill) ++p;
        break;
    case kWaitEffectPlayed:
        if (BtMagic::Instance().IsEffectPlayDone(b)) ++p;
        break;
    case kWaitChargeOver: {
        const MGC_CNTRL& charge = BtMagic::Instance().Controls()[0];
        // The first control holds the charge; it is over when inactive or in state -1. The
        // opponent's models are shown again at that moment.
        if (!charge.active || charge.state == -1) {
            ++p;
            ShowSlotModels(other, true);
        }
        break;
    }
    case kWaitOtherFallenTo:
        // Unlike kWaitFallenTo this has no falling test, so it also releases for an opponent that
        // is low but still rising.
        if (AtOrBelow(other, float(p[1]) / 4096.0f)) p += 2;
        break;
    default: break;
    }
    return false;
}

// kWait and kStarted both end the step, but only kStarted makes Animation return true.
enum class Step { kGoOn, kWait, kStarted };

// One action at p. kGoOn: p moved on; kWait: the script holds this frame; kStarted: a coroutine
// was started.
Step RunAction(const Ptr& b, int self, int other, int defender, int damage, const ScriptWord*& p) {
    BattleSlot& s = *GetSlot(self);
    BattleSlot& o = *GetSlot(other);
    const ScriptWord code = *p;
    switch (code) {
    // The caster-as-defender test comes before the miss test, so a spell turned on its caster
    // takes the stance even when damage is -1.
    case kEffect: {
        const int c = int(p[1]);
        if ((c == kStepMagic || c == kStepUnionMagic) && self == defender) {
            // The caster's own spell turned on it (hit itself, or turned back): it stands and
            // waits for the blow, and the charge ends as a blow already handled.
            p = StanceScript();
            Start(b, CoAnimation::kEffectStep, self, damage, kStepHandled);
        } else if ((c == kStepMagic || c == kStepUnionMagic) && damage == -1) {
            // A miss has nothing more to play, so the script jumps to its end and only the
            // replacement step still runs.
            p = ScriptEndOf(p);
            Start(b, CoAnimation::kEffectStep, self, -1, kStepNoEffect);
        } else if (c == kStepAbility && damage == -1) {
            p = ScriptEndOf(p);
            Start(b, CoAnimation::kEffectStep, self, -1, kStepSpecialMiss);
        } else {
            // p moves before the coroutine starts, since the script must continue behind this
            // action when control returns.
            p += 2;
            Start(b, CoAnimation::kEffectStep, self, damage, c);
        }
        return Step::kStarted;
    }
    case kAnimeStepAt:
        // The word is a step relative to the slot's base: with base 20 and word 3, animation 23
        // plays and the step is left at 4.
        s.animationStep = std::int32_t(p[1]);
        PlayModelAnime(b, SlotObject(self), s.baseAnimation + s.animationStep, 6);
        ++s.animationStep;
        break;
    case kAnimeStep: PlaySlotAnimeStep(b, self, 6); break;
    case kAnimeStepBoth:
        PlaySlotAnimeStep(b, self, 6);
        PlaySlotAnimeStep(b, self | 2, 6);
        break;
    case kAnimeStepLoop: PlaySlotAnimeStep(b, self, 0); break;
    case kStance: SetSlotStance(b, self); break;
    // The pause holds both scripts, but only from the next frame. The rest of this step, and the
    // other script if its turn is still to come, run first.
    case kPause: Direction.pauseFrames = std::int32_t(p[1]); break;
    case kOtherAnime:
        // The opponent gets a new base and its step ends at 1, so its steps count on from the
        // animation just started.
        o.animationStep = 0;
        o.baseAnimation = std::int32_t(p[1]);
        PlayModelAnime(b, SlotObject(other), int(p[1]), 6);
        ++o.animationStep;
        break;
    case kOtherHome: ReturnSlotHome(other); break;
    case kOtherLift:
        // A miss or a blow without damage leaves the opponent where it is.
        if (damage > 0) PlaceSlotModel(other, 0, int(p[1]));
        break;
    case kBeside: MoveBeside(self, int(p[1]), int(p[2]), int(p[3]), int(p[4])); break;
    case kRun: RunToSlot(self, other, int(p[1]), int(p[2]), {0.0f, 0.0f, 0.0f}); break;
    // Minus the opponent's height on the downward y axis puts the goal above it.
    case kRunAbove: RunToSlot(self, other, int(p[1]), int(p[2]), {0.0f, -float(SlotHeightSize(other)), 0.0f}); break;
    case kRunShort: RunToSlot(self, other, int(p[1]), int(p[2]), {float(p[3]) / 4096.0f, 0.0f, 0.0f}); break;
    case kHome: PlaceSlotModel(self, int(p[1]), int(p[2])); break;
    case kOutward: MoveOutward(self, int(p[1]), int(p[2])); break;
    case kStraight: s.straightMove = p[1] != 0 ? 1 : 0; break;
    case kMoving: s.moving = p[1] != 0 ? 1 : 0; break;
    case kFollow:
        // The opponent is tied to self at an offset of its own height, until kUnfollow releases it
        // and places it again.
        o.following = 1;
        o.followedSlot = self;
        o.target = {0.0f, float(SlotHeightSize(other)), 0.0f};
        break;
    case kUnfollow:
        o.following = 0;
        PlaceSlotModel(other, 0, 0);
        break;
    case kBlow:
        // p stays on the blow here. Animation runs nothing while the stage is 1, and when the blow
        // is reached again the stage is no longer 0, so it goes through.
        if (RequestsReplay(self, int(p[1]), defender, damage)) {
            Direction.finishStage = 1;
            return Step::kWait;
        }
        // The phase is shared, and it is how the receiving script's hit waits learn of the blow.
        Direction.hitPhase = std::int32_t(p[1]);
        PlayHitSound(damage, int(p[2]));
        p += 3;
        if (Direction.hitPhase == 6) {
            // The striker takes its own blow.
            HitStrike(b, self, self, damage);
            // Phase 6 is replaced by 4 at once, so the other script never sees it.
            Direction.hitPhase = 4;
        }
        return Step::kGoOn;
    case kWhiteFlash:
        ScreenFlash(b, {255, 255, 255}, 4, int(p[1]));
        SetLighting(100, 100, 0);
        break;
    case kLoadDefence:
        if (s.param) StartDefenceLoader(int(s.param->m_def));
        break;
    case kWindUp:
        p += 1;
        Start(b, CoAnimation::kEffectStep, self, damage, kStepWindUp);
        return Step::kStarted;
    case kDarken:
        DarkenScreen(b);
        StartEffectLoader(State().effectCode);
        break;
    case kShake: {
        BattleCamera& camera = GetBattleCamera();
        camera.shakeActive = true;
        camera.shake = {5.0f, -10.0f, 10.0f};
        break;
    }
    case kSound: QXFramework::PlaySE(int(p[1])); break;
    case kClearTint: ClearScreenTint(b); break;
    case kScriptedAbility:
        // The ability that runs meanwhile moves the script on itself.
        Start(b, CoAnimation::kFinishEffects, self, damage, 0);
        return Step::kStarted;
    case kVoice: PlaySlotVoice(self, int(p[1])); break;
    case kCounterJump:
        // Against any other command the jump is not taken and the script goes on with the next
        // instruction.
        if (SideCommand(other) == BT_C_COUNTER) {
            Direction.hitPhase = 5;
            p = ScriptTarget(p[1]);
            return Step::kGoOn;
        }
        break;
    case kThrow: {
        // The launch returns a hit phase, which is tested for the replay just as a blow's is. p is
        // already past the throw by then, so a held step does not launch it again by itself.
        const int reported = LaunchImageEntry(b, self, int(p[1]), damage, int(p[2]), int(p[3]));
        p += 4;
        if (RequestsReplay(self, reported, defender, damage)) {
            Direction.finishStage = 1;
            return Step::kWait;
        }
        return Step::kGoOn;
    }
    case kTrails: ShowWeaponTrails(b, self); break;
    case kSmoke:
        // A ring of smoke around the fighter: the record's centre is relative to its model.
        if (const auto* record = reinterpret_cast<const MgcSmokeRing*>(ScriptTarget(p[1]))) {
            // The ring is a copy, because the record in the script must keep its relative centre
            // for the next use. Positions become 1/4096 units: a model at x 2.5 adds 10240.
            MgcSmokeRing ring = *record;
            const float* at = SlotModelPosition(self);
            ring.x += std::int32_t(at[0] * 4096.0f);
            ring.y += std::int32_t(at[1] * 4096.0f);
            ring.z += std::int32_t(at[2] * 4096.0f);
            EmitMgcSmoke(b, ring);
        }
        break;
    case kCamera: ScriptCamera(self, other, defender, int(p[1]), int(p[2])); break;
    // The shot returns the place of the next instruction itself, so the common advance below is
    // skipped.
    case kCameraShot: p = ScriptCameraShot(p); return Step::kGoOn;
    case kFieldOfView: SetFieldOfView(float(p[1])); break;
    case kWideFieldOfView: SetFieldOfView(100.0f); break;
    default:
        if (code >= 36) ScriptCamera(self, other, defender, int(code), -1);
        break;
    }
    // Cases that end in break rely on this advance. A case that has moved p itself must return
    // instead, or the script would skip a second instruction.
    p += InstructionWords(code);
    return Step::kGoOn;
}

} // namespace CoDirectionAnimationLocal

// One step is at most one wait test followed by actions up to the next wait, the end, a coroutine
// or the action limit. p is the caller's own pointer and keeps the place between frames.
bool CoDirection::Animation(const Ptr& behaviour, int self, int other, int defender, int damage, const ScriptWord*& p) {
    // The end of a weapon strike: the cast script goes on from its wait for the impact. A strike
    // that Bounce played back from this slot's side starts from its script's end.
    ResumeAfterWeaponStrike(self, other, p);
    // Both strike calls come before the end test because they can set a script going again that is
    // null or on its end code.
    TakeUpMirroredWeaponStrike(self, p);
    if (!p || *p == kScriptEnd) return false;
    if (Direction.finishStage == 1) return false;
    // A wait that holds leaves p on a code above 8000, so the loop below does not start. Two waits
    // in a row therefore take two frames.
    if (*p >= kScriptWaitFirst && *p <= kScriptWaitLast && CoDirectionAnimationLocal::ApplyWait(behaviour, self, other, damage, p)) return true;
    // p is tested every time round, since an action may replace it with a jump target.
    for (int actions = 0; p && *p < 8000 && actions < CoDirectionAnimationLocal::kActionsPerStep; ++actions) {
        const CoDirectionAnimationLocal::Step step = CoDirectionAnimationLocal::RunAction(behaviour, self, other, defender, damage, p);
        if (step == CoDirectionAnimationLocal::Step::kStarted) return true;
        if (step == CoDirectionAnimationLocal::Step::kWait) return false;
    }
    return false;
}

bool CoDirection::ScriptEnded(int slot, const ScriptWord* p) {
    // With a strike pending the slot is not finished even on a null script, as Animation still has
    // to put the cast script back.
    return (!p || *p == kScriptEnd) && !WeaponStrikePending(slot);
}

} // namespace Battle
