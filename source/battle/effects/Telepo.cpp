// Teleport and Mirror Image: the darkening, the warps, the caster's fade out and back in beside the
// target (Teleport) or its copy sliding out (Mirror Image), and the hand-over of the caster's
// attack script to the direction.
#include "battle/effects/Telepo.h"

#include "battle/direction/WeaponStrike.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/script/DirectionScript.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "graphics_core/2d/SpriteAnime.h"

#include <algorithm>

namespace Battle {

namespace TelepoLocal {

constexpr const char* kWarpFile = "/Battle/Magic/M11_00.spranm";
constexpr int kWarpEntry = 3;
constexpr int kWarpFlags = 0x100;
constexpr float kWarpScale = 6.0f;
constexpr std::uint32_t kFadeOut = 0x10003;
constexpr int kFadeFrames = 60;
// At 10 per update the copy needs 30 updates to reach the 300 of kMirrorDepth.
constexpr float kCopyStep = 10.0f;
constexpr int kSeWarp = 4, kSeVanish = 0, kSeCopy = 1;

std::shared_ptr<QXFramework::S3DObject> CasterObject(int caster) { return SlotModelObject(caster); }

// The model's first state byte, left alone while its second is set.
void SetOwnPass(int caster, std::uint8_t value) {
    // A slot without an object, or an object still without its model, is passed over silently, so
    // callers need no check of their own. Teleport writes 0 here when the fade out begins and 1
    // when the scene ends; the two calls belong together.
    const auto object = CasterObject(caster);
    if (!object || !object->GetModel()) return;
    QX3D::Model& model = *object->GetModel();
    if (model.sceneFlag == 0) model.ownPass = value;
}

// A missing object counts as hidden. Teleport's state 2 waits on this, so a caster without a model
// object cannot hold the scene there.
bool Hidden(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return !object || (object->GetAttr() & QXFramework::S3DObject::kVisible) == 0;
}

} // namespace TelepoLocal

void Telepo::LoadResource() {
    Telepo& self = GetInstance();
    self.m_warpFile = FileImage::Read(TelepoLocal::kWarpFile);
}

// Shared start of both spells. It expects LoadResource to have filled m_warpFile. The sprite list
// always ends up with exactly one entry, which is null when the build failed, so SpawnWarp has to
// test the entry itself and not just the list's size.
void Telepo::SetUp(const Ptr& behaviour, int caster) {
    models.clear();
    sprites.clear();
    // A missing or damaged warp file (reported by its read or build) leaves the warps unseen.
    sprites.push_back(BuildSpriteAnime(m_warpFile));
    // The bytes are dropped once built, so another SetUp needs another LoadResource first.
    m_warpFile = FileImage{};
    warp.reset();
    fade = nullptr;
    SetBattleSpeed(kBattleSpeed);
    QX3D::AnimeModel::SetTimeUnit(2);
    // Comes after the sprite is pushed, because SpawnWarp later creates its object by entry number
    // from what is registered here.
    RegisterEffectModels(behaviour, models, sprites);
    // The darkening started here is what state 0 of both spells waits for.
    DarkenScreen(behaviour);
    MoveCameraToSlot(caster, 1, 360, 1000.0f, 0);
    RestoreHeldWeapon(caster);
    SetSlotStance(behaviour, caster);
    // Only remembered for now. HandOver stores it in the slot when the scene ends.
    attackMotion = ReadyWeaponAttack(caster);
}

void Telepo::HandOver(int caster) {
    RegisterSlotAnimes(caster);
    SlotAttackMotionEntry(caster) = attackMotion;
}

// Height is subtracted because y grows downwards: a model standing at y 0 with height 300 gets its
// warp at y -300.
void Telepo::SpawnWarp(const Ptr& behaviour, int slot) {
    const float* at = SlotModelPosition(slot);
    const float h = float(GetSlotModelHeight(slot));
    // Cleared before the attempt, so if no sprite can be made warp stays null, WarpGone answers
    // true at once and the scene moves on. The sound below plays either way.
    warp.reset();
    // Only the warp this effect loaded: without it entry 3 may still hold another scene's sprites.
    if (!sprites.empty() && sprites.front())
        warp = CreateSpriteObject(behaviour, TelepoLocal::kWarpEntry, 0, {at[0], at[1] - h, at[2], 1.0f},
                                  TelepoLocal::kWarpFlags, nullptr, TelepoLocal::kWarpScale, false);
    QXFramework::PlaySE(TelepoLocal::kSeWarp);
}

// Returns true only on the one call that leaves state 0, which lets a caller hang work on it that
// must happen once, as Mirror Image does.
bool Telepo::WarpWhenDark(const Ptr& behaviour, MGC_CNTRL* control) {
    if (IsScreenFlashBusy(behaviour)) return false;
    control->state = 1;
    SpawnWarp(behaviour, control->side);
    return true;
}

bool Telepo::WarpGone(const Ptr& behaviour) const {
    // Each doubtful case counts as gone: no warp, no behaviour or no main object. Otherwise a
    // priority of -1 tells that the sprite is no longer in the scene. Answering false in those
    // cases would leave the callers waiting forever.
    if (!warp) return true;
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    return !main || main->GetObjectPriority3D(warp) == -1;
}

// ---- Teleport -----------------------------------------------------------------------------------

void Telepo::InitTeleport(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Telepo& self = GetInstance();
    self.SetUp(behaviour, control->side);
    SetAttackEffectId(control->side);
}

// Moves at most one state per call: 0 waits for the dark, 1 for the first warp to end, 2 for the
// caster to be hidden, 3 for the camera to stand still, 4 for the fade in to finish. State -1
// falls to the default case, so calls after the end do nothing.
void Telepo::UpdateTeleport(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Telepo& self = GetInstance();
    const int c = control->side, t = control->otherSide;
    const auto caster = TelepoLocal::CasterObject(c);
    switch (control->state) {
    case 0: self.WarpWhenDark(behaviour, control); break;
    case 1:
        if (!self.WarpGone(behaviour)) break;
        control->state = 2;
        QXFramework::PlaySE(TelepoLocal::kSeVanish);
        // The returned work is not kept. State 2 notices the end of this fade by the caster's
        // visible flag, whereas the fade in is followed through its pointer.
        if (caster) AddTaWork(caster, PerFrame(TelepoLocal::kFadeFrames), nullptr, nullptr, int(TelepoLocal::kFadeOut));
        TelepoLocal::SetOwnPass(c, 0);
        break;
    case 2: {
        // The caster is moved only once it is invisible, so the jump is not seen.
        if (!TelepoLocal::Hidden(caster)) break;
        control->state = 3;
        // Beside the target on the side of the centre, at the caster's reach.
        const float* target = SlotModelPosition(t);
        const float* own = SlotModelPosition(c);
        const float reach = GetSlotHeightOffset(c);
        // With a reach of 120, a target at x 500 puts the caster at 380 and one at -500 puts it at
        // -380. A target at exactly 0 takes the first branch and gives -120. The caster keeps its
        // own y and takes the target's z.
        const float x = target[0] >= 0.0f ? target[0] - reach : target[0] + reach;
        if (caster && caster->GetModel()) caster->GetModel()->SetPositionXYZ(x, own[1], target[2]);
        MoveCameraToSlot(c, 2, 360, 1000.0f, 10);
        break;
    }
    case 3: {
        // Waits for the camera move begun in state 2, so that the second warp and the fade in
        // start with the view settled on the new spot.
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 4;
        self.SpawnWarp(behaviour, c);
        const BattleSlot& s = *GetSlot(c);
        // A slot without a record is treated as 0. The value decides two things separately:
        // anything but 0 passes black as the colour, and anything above 1 selects the larger flag.
        // A value of 1 therefore fades with black but keeps 0x10000, while a translucent slot with
        // value 2 gets 0x30009.
        const std::int32_t vanish = s.param ? s.param->bt_stat.disapear : 0;
        int flags = s.translucent != 0 ? 9 : 1;
        flags += vanish <= 1 ? 0x10000 : 0x30000;
        const Int3 black{0, 0, 0};
        self.fade = caster ? AddTaWork(caster, PerFrame(TelepoLocal::kFadeFrames), vanish != 0 ? &black : nullptr,
                                       nullptr, flags)
                           : nullptr;
        QXFramework::PlaySE(TelepoLocal::kSeVanish);
        break;
    }
    case 4:
        // A null fade, left by a caster without an object, passes at once. Only the fade is waited
        // for, not the second warp, which may still be playing when the scene ends.
        if (self.fade && !IsTaWorkDone(self.fade)) break;
        control->state = -1;
        self.fade = nullptr;
        ClearScreenTint(behaviour);
        // The attack script is handed over only now that the caster is back in view beside its
        // target.
        self.HandOver(c);
        MoveCameraToSlot(t, 1, 360, 1000.0f, 0);
        // Undoes the 0 written when the fade out began.
        TelepoLocal::SetOwnPass(c, 1);
        break;
    default: break;
    }
}

void Telepo::ScriptTeleport(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    // Takes down a warp that is still playing, either because state 4 did not wait for it or
    // because the scene was cut short. Without an instance there is nothing to take down. This
    // must precede Release, since the warp belongs to the instance.
    if (Telepo* self = GetInstancePointer()) TakeDownSprite(behaviour, self->warp);
    Release();
}

// ---- Mirror Image -------------------------------------------------------------------------------

void Telepo::InitMirrorImage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Telepo& self = GetInstance();
    SetAttackEffectId(control->side);
    self.SetUp(behaviour, control->side);
}

void Telepo::UpdateMirrorImage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Telepo& self = GetInstance();
    const int c = control->side, t = control->otherSide;
    const auto caster = TelepoLocal::CasterObject(c);
    switch (control->state) {
    case 0:
        // Everything below runs once, on the call that starts the warp.
        if (!self.WarpWhenDark(behaviour, control)) break;
        if (caster) {
            caster->SetAttr(caster->GetAttr() | QXFramework::S3DObject::kCopy);
            // The copy starts exactly on the caster, whatever offset an earlier use left behind.
            caster->copyOffset[0] = caster->copyOffset[1] = caster->copyOffset[2] = 0.0f;
        }
        SetCameraBetweenSlots((c & 1) == 0 ? 2 : 10, 360, 2000.0f, c, t);
        QXFramework::PlaySE(TelepoLocal::kSeCopy);
        break;
    case 1:
        // The slide is tied to the warp's length and is not finished separately: a warp gone on
        // the twelfth call of this state leaves the copy at 120, and a long one is held at the
        // limit.
        if (self.WarpGone(behaviour)) {
            control->state = -1;
            self.HandOver(c);
            ClearScreenTint(behaviour);
        }
        // The copy slides out for as long as the warp plays (this call's step included).
        if (caster) caster->copyOffset[2] = std::min(caster->copyOffset[2] + TelepoLocal::kCopyStep, kMirrorDepth);
        break;
    default: break;
    }
}

void Telepo::ScriptMirrorImage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // The copy goes with the scene.
    if (control)
        if (const auto caster = TelepoLocal::CasterObject(control->side))
            caster->SetAttr(caster->GetAttr() & ~QXFramework::S3DObject::kCopy);
    if (Telepo* self = GetInstancePointer()) TakeDownSprite(behaviour, self->warp);
    Release();
}

} // namespace Battle
