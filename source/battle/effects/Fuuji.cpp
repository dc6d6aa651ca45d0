/*
 * Plays two related scenes, told apart by the stun flag, through one state machine: motes gather
 * on the slot in control->side, the camera pans to the other slot, a seal model appears there, and
 * it fades out after a screen fade. A LoadResource function reads the files of one scene, and Init
 * then builds them and sets up the motes. Update carries control->state from 0 to 4 and then to
 * -1, working on motes and a seal held in the shared instance. Script removes what is left before
 * the instance is released.
 */
#include "battle/effects/Fuuji.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/graphics/CMatrix.h"

#include <algorithm>

namespace Battle {

namespace FuujiLocal {

constexpr std::int32_t kSealModel = 14, kStunModel = 17;
constexpr const char* kSealMotes = "/Battle/Magic/DM01_00.spranm";
constexpr const char* kStunMotes = "/Battle/Magic/DM03_00.spranm";
// A place in the model list, not a file number: both the seal and the stun model are created from
// this entry.
constexpr int kSealEntry = 14;
constexpr int kMoteEntry = 3;
constexpr int kMoteFlags = 0x110;
constexpr float kMoteScale = 3.0f;
constexpr int kMoteAlpha = 128, kAlphaStep = 4;
constexpr int kTintLayer = 0x70000;
constexpr FlashColour kSealTint{0, -128, -255};
constexpr int kSeGather = 0, kSeBurst = 1, kSeSeal = 82, kSeBound = 171, kSeChain = 20, kSeFlash = 18;

// The clamp lets callers subtract a step without checking for zero. An alpha of 128 gives
// 0x80FFFFFF.
std::uint32_t WhiteWithAlpha(int alpha) {
    return (std::uint32_t(std::clamp(alpha, 0, 255)) << 24) | 0xFFFFFFu;
}

int AlphaOf(const QXFramework::SPR3DObject& sprite) {
    return int(sprite.GetColor() >> 24);
}

// A missing seal counts as hidden, so EndWhenSealGone can still finish the scene.
bool Hidden(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return !object || (object->GetAttr() & QXFramework::S3DObject::kVisible) == 0;
}

// One axis of a gathering mote: done when it does not move on it or has reached or passed the
// centre, in which case it stops there.
bool AxisDone(float& p, float& v) {
    if (v == 0.0f) return true;
    // The sign of the velocity tells which side the mote came from. With v = 3, p goes from -2 to
    // 1 and is set back to 0, so overshooting does not leave it off centre.
    if ((v > 0.0f && p >= 0.0f) || (v < 0.0f && p <= 0.0f)) {
        p = 0.0f;
        v = 0.0f;
        return true;
    }
    return false;
}

} // namespace FuujiLocal

int Fuuji::LiveMotes() const {
    return int(std::count_if(motes.begin(), motes.end(), [](const Mote& m) { return m.sprite != nullptr; }));
}

void Fuuji::LoadResourceSeal() {
    Fuuji& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // Remembered for Install, which runs later and has to build the file under the same model
    // number.
    self.sealModel = FuujiLocal::kSealModel;
    self.sealFile = FileImage::Read(AnimeModelFile(FuujiLocal::kSealModel));
    self.moteFile = FileImage::Read(FuujiLocal::kSealMotes);
}

void Fuuji::LoadResourceStun() {
    Fuuji& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.sealModel = FuujiLocal::kStunModel;
    self.sealFile = FileImage::Read(AnimeModelFile(FuujiLocal::kStunModel));
    self.moteFile = FileImage::Read(FuujiLocal::kStunMotes);
}

void Fuuji::Install(const BehaviourPtr& behaviour) {
    models.clear();
    sprites.clear();
    // A missing or damaged file (reported by its read or build) is left out: the scene then plays
    // without the seal or without the motes.
    if (auto data = BuildAnimeModelData(sealModel, sealFile)) models.push_back(std::move(data));
    if (auto anime = BuildSpriteAnime(moteFile)) sprites.push_back(std::move(anime));
    sealFile = FileImage{};
    moteFile = FileImage{};
    // Lists left empty by a failed build are registered as well. SetupMotes and PlaceSeal check
    // the same lists before they create anything.
    RegisterEffectModels(behaviour, models, sprites);
}

void Fuuji::Init(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun) {
    Install(behaviour);
    seal.reset();
    sealAnime = kFirstSealAnime;
    holdCountdown = 0;
    if (stun)
        DarkenScreen(behaviour);
    else
        ScreenFlash(behaviour, FuujiLocal::kSealTint, FuujiLocal::kTintLayer, PerFrame(120));
    SetupMotes(behaviour, control->side);
}

void Fuuji::InitSeal(BehaviourPtr behaviour, MGC_CNTRL* control) {
    GetInstance().Init(behaviour, control, false);
}
void Fuuji::InitStun(BehaviourPtr behaviour, MGC_CNTRL* control) {
    GetInstance().Init(behaviour, control, true);
}

void Fuuji::SetupMotes(const BehaviourPtr& behaviour, int slot) {
    Fuuji& self = GetInstance();
    const int h = GetSlotModelHeight(slot);
    const float* at = SlotModelPosition(slot);
    // All motes share this frame, placed at half the slot model's height. Their own positions are
    // relative to it, so gathering means reaching 0 on each axis.
    self.moteFrame = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    self.moteFrame->m[3][0] = at[0];
    self.moteFrame->m[3][1] = at[1] - float(h / 2);
    self.moteFrame->m[3][2] = at[2];
    for (Mote& mote : self.motes) {
        mote = Mote{};
        // Only the motes this effect loaded: entry 3 may still hold another scene's sprites.
        if (self.sprites.empty()) continue;
        mote.sprite = CreateSpriteObject(behaviour, FuujiLocal::kMoteEntry, 0, {0, 0, 0, 1}, FuujiLocal::kMoteFlags,
                                         self.moteFrame, FuujiLocal::kMoteScale, false);
        if (!mote.sprite) continue;
        // Motes start invisible; GatherMotes raises them by 4 a call, so full strength, 128, takes
        // 32 calls.
        mote.sprite->SetColor(FuujiLocal::WhiteWithAlpha(0));
        PlaceAbsorbParticle(*mote.sprite, 3 * h);
        // Has to be saved now: gathering sets the velocity to 0 axis by axis, and the burst
        // afterwards needs the original direction.
        mote.startVelocity = mote.sprite->velocity;
    }
    StartSlotOutline(slot, 127, 127, 255, PerFrame(120));
    QXFramework::PlaySE(FuujiLocal::kSeGather);
}

bool Fuuji::GatherMotes(const BehaviourPtr&) {
    Fuuji& self = GetInstance();
    bool all = true;
    for (Mote& mote : self.motes) {
        if (!mote.sprite) continue;
        auto& p = mote.sprite->position;
        auto& v = mote.sprite->velocity;
        // A mote resting at the centre is finished and does not hold the others back.
        if (p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f) continue;
        const int alpha = FuujiLocal::AlphaOf(*mote.sprite);
        if (alpha < FuujiLocal::kMoteAlpha)
            mote.sprite->SetColor(FuujiLocal::WhiteWithAlpha(std::min(alpha + FuujiLocal::kAlphaStep, FuujiLocal::kMoteAlpha)));
        // Each axis is tested in a statement of its own. Joined in one && expression, the first
        // unfinished axis would keep the later ones from being stopped at the centre.
        const bool x = FuujiLocal::AxisDone(p[0], v[0]);
        const bool z = FuujiLocal::AxisDone(p[2], v[2]);
        const bool y = FuujiLocal::AxisDone(p[1], v[1]);
        if (x && z && y) {
            p = {0, 0, 0, 1};
            v = {0, 0, 0, 1};
            mote.sprite->SetColor(FuujiLocal::WhiteWithAlpha(FuujiLocal::kMoteAlpha));
            continue;
        }
        all = false;
    }
    // The burst waits for the last mote. With no sprites at all nothing clears the flag, so the
    // scene moves on at the first call.
    if (!all) return false;
    // The saved velocities led inwards, so from the centre they carry the motes out on the far
    // side, three times as fast: a mote that came in at 5 leaves at 15.
    for (Mote& mote : self.motes)
        if (mote.sprite)
            mote.sprite->velocity = {3.0f * mote.startVelocity[0], 3.0f * mote.startVelocity[1],
                                     3.0f * mote.startVelocity[2], 1.0f};
    return true;
}

void Fuuji::FadeMotes(const BehaviourPtr& behaviour) {
    Fuuji& self = GetInstance();
    for (Mote& mote : self.motes) {
        if (!mote.sprite) continue;
        // From 128 in steps of 4, the alpha reaches 0 on the 32nd call, and the next call removes
        // the sprite. Resetting the pointer makes later calls skip it.
        const int alpha = FuujiLocal::AlphaOf(*mote.sprite);
        if (alpha <= 0) {
            RemoveSceneObject(behaviour, mote.sprite);
            mote.sprite.reset();
            continue;
        }
        mote.sprite->SetColor(FuujiLocal::WhiteWithAlpha(alpha - FuujiLocal::kAlphaStep));
    }
}

void Fuuji::ClearMotes(const BehaviourPtr& behaviour) {
    Fuuji& self = GetInstance();
    for (Mote& mote : self.motes) {
        RemoveSceneObject(behaviour, mote.sprite);
        mote.sprite.reset();
    }
}

void Fuuji::PanToAttacker(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun) {
    control->state = 1;
    // The move of 0 frames sets the starting view on the caster's slot, from which the second move
    // pans across in PerFrame(120).
    MoveCameraToSlot(control->side, 1, 360, 1000.0f, 0);
    if (stun)
        MoveCameraToSlot(control->otherSide, 2, 330, 2000.0f, PerFrame(120));
    else
        MoveCameraToSlot(control->otherSide, 1, 360, 2000.0f, PerFrame(120));
    QXFramework::PlaySE(FuujiLocal::kSeBurst);
    PlaySlotAnimeStep(behaviour, control->side, 6);
}

void Fuuji::PlaceSeal(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun) {
    control->state = 2;
    // The pan may end before the motes have faded out, so the rest go now.
    ClearMotes(behaviour);
    const int o = control->otherSide;
    const float* at = SlotModelPosition(o);
    // The seal sits at half the model's height, the stun model at the slot's own y. Subtracting
    // moves up.
    const float lift = stun ? 0.0f : float(GetSlotModelHeight(o) / 2);
    sealAnime = kFirstSealAnime;
    seal.reset();
    // Only the seal this effect loaded: without it entry 14 may still hold another scene's model.
    if (!models.empty())
        seal = CreateModelObject(behaviour, FuujiLocal::kSealEntry, {at[0], at[1] - lift, at[2], 1}, {0, 0, 0, 1},
                                 StageTransform(behaviour));
    PlayModelAnime(behaviour, seal, sealAnime, 6);
    if (stun) {
        SetModelPrimitivesMode(seal, false);
        SetModelPrimitivesFlag(seal, false);
        if (seal) {
            // Every primitive is drawn with its cull byte overridden to 0.
            seal->overrides |= 1u;
            seal->cullOverride = 0;
        }
        MoveCameraToSlot(o, 1, 350, 2000.0f, PerFrame(120));
        return;
    }
    // The stun scene has returned above, so the scale, the work and the sound from here on belong
    // to the seal scene alone.
    if (seal && seal->GetModel()) {
        seal->GetModel()->coordinate[0].scale = {1, 1, 1, 1};
        seal->GetModel()->matrixDirty = 1;
        AddTaWork(seal, PerFrame(60), nullptr, nullptr, 13);
    }
    MoveCameraToSlot(o, 1, 360, 1000.0f, PerFrame(180));
    QXFramework::PlaySE(FuujiLocal::kSeSeal);
}

void Fuuji::EndWhenSealGone(const BehaviourPtr& behaviour, MGC_CNTRL* control) {
    // Waits for the fade started in state 3 to hide the seal. The hit code is written only then,
    // and once, since the state leaves 4 in the same call.
    if (!FuujiLocal::Hidden(seal)) return;
    RemoveSceneObject(behaviour, seal);
    seal.reset();
    WriteHitCode(4);
    control->state = -1;
}

void Fuuji::Update(const BehaviourPtr& behaviour, MGC_CNTRL* control, bool stun) {
    switch (control->state) {
    case 0:
        if (GatherMotes(behaviour)) PanToAttacker(behaviour, control, stun);
        break;
    case 1:
        FadeMotes(behaviour);
        // PlaceSeal runs only when the camera has come to rest, so the seal appears in a settled
        // view. The motes keep fading until then.
        if (GetBattleCamera().mode == kCameraStill) PlaceSeal(behaviour, control, stun);
        break;
    case 2:
        if (!IsAnimeFinished(seal)) break;
        if (!stun) {
            // The seal has played once: an orange fade washes the screen.
            control->state = 3;
            QXFramework::PlaySE(FuujiLocal::kSeBound);
            ScreenFade(behaviour, 255, 128, 0, PerFrame(60));
            break;
        }
        // Row 14's chain: each animation plays the next, up to 52 with the white flash.
        ++sealAnime;
        PlayModelAnime(behaviour, seal, sealAnime, 6);
        // The animation has just been stepped and started, so on reaching kLastStunAnime the flash
        // begins together with that last animation, and state 3 does not wait for it to end.
        if (sealAnime < kLastStunAnime) {
            QXFramework::PlaySE(FuujiLocal::kSeChain);
        } else {
            ScreenFade(behaviour, 255, 255, 255, SpeedScaledWait10());
            control->state = 3;
            holdCountdown = PerFrame(60);
            QXFramework::PlaySE(FuujiLocal::kSeFlash);
        }
        break;
    case 3: {
        // The stun scene counts its own hold, while the seal scene waits for the screen fade to
        // end. The count is tested before it is lowered, so a hold of 60 ends on the 61st call.
        const bool over = stun ? holdCountdown-- == 0 : !IsScreenFlashBusy(behaviour);
        if (over) {
            control->state = 4;
            if (seal) AddTaWork(seal, PerFrame(60), nullptr, nullptr, 3);
        }
        break;
    }
    case 4:
        EndWhenSealGone(behaviour, control);
        break;
    default:
        break;
    }
}

void Fuuji::UpdateSeal(BehaviourPtr behaviour, MGC_CNTRL* control) {
    GetInstance().Update(behaviour, control, false);
}
void Fuuji::UpdateStun(BehaviourPtr behaviour, MGC_CNTRL* control) {
    GetInstance().Update(behaviour, control, true);
}

void Fuuji::Script(const BehaviourPtr& behaviour, MGC_CNTRL* control) {
    // A scene ended early takes its motes and seal down; the defender's outline is normal again.
    ClearMotes(behaviour);
    RemoveSceneObject(behaviour, seal);
    seal.reset();
    // Undoes the outline SetupMotes started on this same slot, also when the scene is cut short.
    ClearSlotOutline(control->side);
}

void Fuuji::ScriptSeal(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // Script works on the instance's motes and seal, so Release has to follow it.
    GetInstance().Script(behaviour, control);
    Release();
}
void Fuuji::ScriptStun(BehaviourPtr behaviour, MGC_CNTRL* control) {
    GetInstance().Script(behaviour, control);
    Release();
}

} // namespace Battle
