// The player's own programs: the caster's charge before an attack magic (alone or with its
// partner), the wind-up before a special ability, the barrier around the attacked side, the endings
// of a magic or special that did nothing, and the mirror that throws a magic back. Counts follow
// the battle speed: waits and fades keep their real-time length in slow motion (PerFrame), steps
// and countdowns scale with the fast-mode factor (SpeedScale), growth divides by it (SpeedDivide).
// Nothing here draws from CRandom.
#include "battle/magic/BtMagic.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/BattleResources.h"
#include "battle/magic/CoMSMirror.h"
#include "battle/magic/CoMcUnionMgcPrprtn.h"
#include "battle/magic/EffectPieces.h"
#include "battle/magic/SlotEffectModels.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/memory/QXAllocator.h"

#include <cmath>

namespace Battle {

namespace BtMagicProgramsLocal {

using QXFramework::S3DObject;

constexpr int kChargeColour[3] = {229, 255, 229};
constexpr int kSeChargeHum = 141, kSeWindUp = 97, kSeBarrierBurst = 96;
constexpr int kBarrierModel = 10, kSpecialModel = 13;
constexpr int kBarrierAnime = 40, kWindUpAnime = 45, kWindUpEndAnime = 46;
constexpr int kPlayLoop = 0, kPlayOnce = 6;
constexpr int kFlashLayer = 4;
constexpr int kEffectPriority = 0x30000;
// The barrier's own display flag.
constexpr std::uint32_t kBarrierFlag = 0x400;
// A fade out that ends with the object hidden; the barrier's also draws see-through.
constexpr int kFadeOut = 3, kBarrierFadeOut = 11;
constexpr int kHitStruck = 3, kHitReceived = 4;

float SceneUnits(std::int32_t fixed) { return float(fixed) / 4096.0f; }

// The centre of slot's combatant: its model's position raised by half its height.
EffectPoint SlotCentre(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    EffectPoint centre{0.0f, 0.0f, 0.0f, 1.0f};
    if (s.modelMatrix) {
        centre = {s.modelMatrix->m[3][0], s.modelMatrix->m[3][1], s.modelMatrix->m[3][2], 1.0f};
    } else {
        const float* at = SlotModelPosition(slot);
        centre = {at[0], at[1], at[2], 1.0f};
    }
    centre[1] -= float(GetSlotModelHeight(slot)) / 2.0f;
    return centre;
}

int AbsorbRadius(int slot) { return int(float(GetSlotModelHeight(slot)) * 1.5f); }

float SlotWidthScale(int slot) {
    float size[2] = {0.0f, 0.0f};
    GetSlotModelSize(slot, size);
    return size[0];
}

// The charge hum and the absorb cloud of one charger with its outline.
void StartCharger(const BtMagic::Ptr& behaviour, int slot, BtMagic::AbsorbList& absorb) {
    StartMgcAbsorb(behaviour, SlotCentre(slot), AbsorbRadius(slot), 0, absorb, 0);
    StartSlotOutline(slot, kChargeColour[0], kChargeColour[1], kChargeColour[2], PerFrame(60));
}

// The countdown shared by every charge: a fade-colour pair whenever it runs out, then S(10) frames
// to the next. It is not reset between charges.
bool ChargeCountdownRunsOut() {
    int& countdown = BtMagic::Instance().ChargeCountdown();
    const int was = countdown--;
    if (was != 0) return false;
    countdown = SpeedScale(10);
    return true;
}

// The stage model's transform, which the barrier stands on (null without a stage model).
std::shared_ptr<Kernel::CMatrix> StageTransform(const BtMagic::Ptr& behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage) stage = Resources().stage;
    return stage && stage->Model() ? stage->Model()->matrix : nullptr;
}

// The animation after the object's current one, played with the mode.
void PlayNextAnime(const BtMagic::Ptr& behaviour, const std::shared_ptr<S3DObject>& object, int mode) {
    if (object) PlayModelAnime(behaviour, object, object->GetUserValue() + 1, mode);
}

TaWork* FadeOut(const std::shared_ptr<S3DObject>& object, int frames, int flags) {
    return object ? AddTaWork(object, frames, nullptr, nullptr, flags) : nullptr;
}

// Takes the barrier's model out of the scene and empties the barrier record. A fade still running
// (the model is shown) is ended; a finished one has already left the list.
void TakeBarrierDown(const BtMagic::Ptr& behaviour) {
    BtMagic::BarrierRecord& barrier = BtMagic::Instance().Barrier();
    if (barrier.object) {
        if (EffectShown(barrier.object)) RemoveTaWork(barrier.fade);
        RemoveSceneObject(behaviour, barrier.object);
    }
    barrier = {};
}

// The third number of the model's play state (animation, key frame, tick): 0 when a play starts,
// and again each time a looping animation starts over.
int PlayTick(const std::shared_ptr<S3DObject>& object) {
    const auto* anime = object ? dynamic_cast<const QX3D::AnimeModel*>(object->GetModel().get()) : nullptr;
    return anime ? anime->tick : 0;
}

} // namespace BtMagicProgramsLocal

// ---- Attack-magic charge (control record 0) ----

void BtMagic::ChargeInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    const int side = control->side;
    QXFramework::PlaySE(BtMagicProgramsLocal::kSeChargeHum);
    MoveCameraToSlot(side, 3, 330, 1000.0f, 0);
    MoveCameraToSlot(side, 1, 350, 650.0f, PerFrame(120));
    StartSlotOutline(side, BtMagicProgramsLocal::kChargeColour[0], BtMagicProgramsLocal::kChargeColour[1], BtMagicProgramsLocal::kChargeColour[2], PerFrame(60));
    DarkenScreen(behaviour);
    StartMgcAbsorb(behaviour, BtMagicProgramsLocal::SlotCentre(side), BtMagicProgramsLocal::AbsorbRadius(side), 0, Instance().CasterAbsorb(), 0);
    StartMagicLoader(control->index);
}

void BtMagic::ChargeUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (BtMagicProgramsLocal::ChargeCountdownRunsOut()) StartMgcFadeColour(behaviour, control->side);
}

void BtMagic::ChargeEnd(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    QXFramework::StopSE(BtMagicProgramsLocal::kSeChargeHum, std::uint32_t(SpeedScale(15)));
    ScreenFlash(behaviour, {0, 0, 0}, BtMagicProgramsLocal::kFlashLayer, SpeedScale(15));
    control->active = 0;
    if (auto model = SlotModelObject(control->side)) model->SetAttr(model->GetAttr() & ~BtMagicProgramsLocal::S3DObject::kLights12);
    ClearEffectSlots(behaviour, Instance().CasterAbsorb());
}

// ---- Union-magic charge (control record 0; the partner charges beside the caster) ----

void BtMagic::UnionChargeInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    const int side = control->side, partner = side | 2;
    BtMagicProgramsLocal::StartCharger(behaviour, side, Instance().CasterAbsorb());
    BtMagicProgramsLocal::StartCharger(behaviour, partner, Instance().PartnerAbsorb());
    QXFramework::PlaySE(BtMagicProgramsLocal::kSeChargeHum);
    MoveCameraToSlot(side, 3, 330, 2000.0f, 0);
    MoveCameraToSlot(partner, 1, 360, 1000.0f, PerFrame(180));
    DarkenScreen(behaviour);
    // The record's index is the union magic the step chose.
    StartMagicLoader(control->index);
}

void BtMagic::UnionChargeUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!BtMagicProgramsLocal::ChargeCountdownRunsOut()) return;
    StartMgcFadeColour(behaviour, control->side);
    StartMgcFadeColour(behaviour, control->side | 2);
}

void BtMagic::MC_UnionMgcPrprtn(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // Returns at once; the record ends when the coroutine has seen the screen flash over.
    if (behaviour)
        behaviour->GetCoroutines().Start(
            std::allocate_shared<CoMcUnionMgcPrprtn>(QX::Allocator<CoMcUnionMgcPrprtn>(), control));
}

// ---- Special wind-up (control record 0) ----

std::shared_ptr<QXFramework::S3DObject> CreateSpecialModel(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                           int slot) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    const float height = float(GetSlotModelHeight(slot));
    auto object = CreateModelAtSlot(behaviour, BtMagicProgramsLocal::kSpecialModel, slot,
                                    {0.0f, BtMagicProgramsLocal::SceneUnits(GetSlot(slot)->baseHeight) - 2.0f * height / 3.0f, -100.0f, 1.0f});
    if (!object) return nullptr;
    PlayModelAnime(behaviour, object, BtMagicProgramsLocal::kWindUpAnime, BtMagicProgramsLocal::kPlayOnce);
    SetModelPrimitivesMode(object, true);
    object->depthFlags &= ~3u;
    SetEffectPriority(behaviour, object, BtMagicProgramsLocal::kEffectPriority);
    return object;
}

void BtMagic::SpecialInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    const int side = control->side;
    MoveCameraToSlot(side, 0, 350, 650.0f, 0);
    std::shared_ptr<BtMagicProgramsLocal::S3DObject>& model = Instance().SpecialModel();
    // A wind-up cut short by the end of its direction left its model behind: it goes now.
    if (model) RemoveSceneObject(behaviour, model);
    model = CreateSpecialModel(behaviour, side);
    QXFramework::PlaySE(BtMagicProgramsLocal::kSeWindUp);
    control->index = StartSpecialLoader(side);
}

void BtMagic::SpecialUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    const std::shared_ptr<BtMagicProgramsLocal::S3DObject>& model = Instance().SpecialModel();
    switch (control->state) {
    case 0:
        if (!EffectAnimeFinished(model)) return;
        control->state = 1;
        if (model) PlayModelAnime(behaviour, model, BtMagicProgramsLocal::kWindUpEndAnime, BtMagicProgramsLocal::kPlayLoop);
        return;
    case 1:
        if (BtMagicProgramsLocal::PlayTick(model) != 0) return;
        control->state = 2;
        BtMagicProgramsLocal::FadeOut(model, PerFrameReal(30), BtMagicProgramsLocal::kFadeOut);
        return;
    case 2:
        if (EffectShown(model)) return;
        control->state = -1;
        if (model) RemoveSceneObject(behaviour, model);
        return;
    default: return;
    }
}

void BtMagic::SpecialScript(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}

// ---- Barrier (control record 2) ----

std::shared_ptr<QXFramework::S3DObject> CreateBarrierModel(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                           int slot) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    const float* at = SlotModelPosition(slot);
    const Vector4 position{at[0], at[1] + std::fabs(BtMagicProgramsLocal::SceneUnits(GetSlot(slot)->baseHeight)), at[2], 1.0f};
    auto object = CreateModelObject(behaviour, BtMagicProgramsLocal::kBarrierModel, position, {0.0f, 0.0f, 0.0f, 1.0f},
                                    BtMagicProgramsLocal::StageTransform(behaviour));
    if (!object) return nullptr;
    PlayModelAnime(behaviour, object, BtMagicProgramsLocal::kBarrierAnime, BtMagicProgramsLocal::kPlayOnce);
    object->SetAttr(object->GetAttr() | BtMagicProgramsLocal::kBarrierFlag);
    float size[2] = {0.0f, 0.0f};
    GetSlotModelSize(slot, size);
    object->GetModel()->SetScale(size[0], size[1], size[0]);
    object->depthFlags &= ~3u;
    SetEffectPriority(behaviour, object, BtMagicProgramsLocal::kEffectPriority);
    return object;
}

void BtMagic::ShowBarrier(std::shared_ptr<QXFramework::Behaviour> behaviour, bool show, int slot) {
    BtMagic& player = Instance();
    if (!player.Controls()[2].active) return;
    // Also a barrier that is still up goes before a new one is put up.
    BtMagicProgramsLocal::TakeBarrierDown(behaviour);
    if (!show) return;
    BarrierRecord& barrier = player.Barrier();
    barrier.object = CreateBarrierModel(behaviour, slot);
    if (!barrier.object) return;
    QX3D::Model& model = *barrier.object->GetModel();
    const auto& scale = model.coordinate[0].scale;
    model.SetScale(scale[0] * 0.5f, scale[1], scale[2] * 0.5f);
    barrier.fade = BtMagicProgramsLocal::FadeOut(barrier.object, PerFrameReal(18), BtMagicProgramsLocal::kBarrierFadeOut);
}

void BtMagic::BarrierInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Instance().SecondBarrier().reset();
    ShowBarrier(behaviour, true, control->side);
}

void BtMagic::BarrierUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    BtMagic& player = Instance();
    std::shared_ptr<BtMagicProgramsLocal::S3DObject>& second = player.SecondBarrier();
    switch (control->state) {
    case 0: {
        // The barrier pulses: it widens while it fades, then starts again at half width.
        BarrierRecord& barrier = player.Barrier();
        if (barrier.object) {
            QX3D::Model& model = *barrier.object->GetModel();
            const auto& scale = model.coordinate[0].scale;
            if (EffectShown(barrier.object)) {
                const float grow = SpeedDivide(BtMagicProgramsLocal::SlotWidthScale(control->side) * 0.1f);
                model.SetScale(scale[0] + grow, scale[1], scale[2] + grow);
            } else {
                barrier.object->SetAttr(barrier.object->GetAttr() | BtMagicProgramsLocal::S3DObject::kVisible);
                model.SetScale(0.5f, scale[1], 0.5f);
                barrier.fade = BtMagicProgramsLocal::FadeOut(barrier.object, PerFrameReal(30), BtMagicProgramsLocal::kBarrierFadeOut);
            }
        }
        if (Direction.hitPhase != BtMagicProgramsLocal::kHitStruck) return;
        control->state = 1;
        second = CreateBarrierModel(behaviour, control->side);
        BtMagicProgramsLocal::PlayNextAnime(behaviour, second, BtMagicProgramsLocal::kPlayOnce);
        QXFramework::PlaySE(BtMagicProgramsLocal::kSeBarrierBurst);
        return;
    }
    case 1:
        if (!EffectAnimeFinished(second)) return;
        control->state = 2;
        BtMagicProgramsLocal::PlayNextAnime(behaviour, second, BtMagicProgramsLocal::kPlayOnce);
        BtMagicProgramsLocal::FadeOut(second, PerFrame(60), BtMagicProgramsLocal::kBarrierFadeOut);
        return;
    case 2:
        if (!EffectShown(second)) BarrierEnd(behaviour, control);
        return;
    default: return;
    }
}

void BtMagic::BarrierEnd(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // Taken down whatever the record's state: an ending called after the record was cleared must
    // not leave the barrier standing.
    BtMagicProgramsLocal::TakeBarrierDown(behaviour);
    control->active = 0;
    std::shared_ptr<BtMagicProgramsLocal::S3DObject>& second = Instance().SecondBarrier();
    if (second && second->GetAttr() != 0) {
        RemoveSceneObject(behaviour, second);
        second.reset();
    }
}

// ---- No-effect ending (control record 1) ----

void BtMagic::NoEffectInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    SetLighting(50, 100, PerFrame(60));
    ShowSlotModels(control->side, true);
    ShowSlotModels(control->otherSide, true);
}

void BtMagic::NoEffectUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control->state != 0 || IsScreenFlashBusy(behaviour)) return;
    control->state = -1;
    Direction.hitPhase = BtMagicProgramsLocal::kHitStruck;
    MoveCameraToSlot(control->otherSide, 1, 360, 1000.0f, 0);
}

// ---- Special-miss ending (control record 1) ----

void BtMagic::SpecialMissInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    ClearScreenTint(behaviour);
    ShowDamageNumber(control->side, -1, 1);
}

void BtMagic::SpecialMissUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    switch (control->state) {
    case 0:
        if (!IsScreenFlashBusy(behaviour)) control->state = 1;
        return;
    case 1:
        if (IsDamageNumberShown()) return;
        Direction.hitPhase = BtMagicProgramsLocal::kHitReceived;
        control->state = -1;
        ShowSlotModels(control->otherSide, true);
        return;
    default: return;
    }
}

// ---- Mirror (control record 3, defence magic 15) ----

void BtMagic::MirrorInit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}

void BtMagic::MS_Mirror(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (behaviour && control->active)
        behaviour->GetCoroutines().Start(std::allocate_shared<CoMSMirror>(QX::Allocator<CoMSMirror>(), control));
}

} // namespace Battle
