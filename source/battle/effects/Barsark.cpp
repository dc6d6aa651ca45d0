/*
 * Runs the caster's scene as a small state machine and ends by handing over a weapon attack
 * script. LoadResource reads the aura's file, InitScene turns it into a model and starts the tint,
 * outline and camera move, and UpdateScene advances on control->state: 0 waits for the camera, 1
 * waits for the aura to vanish, -1 is finished. The aura is optional throughout, so the scene
 * reaches its end without one. Script takes down what is left and releases the instance.
 */
#include "battle/effects/Barsark.h"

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
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace BarsarkLocal {

constexpr std::int32_t kAuraModel = 18;
constexpr int kAuraEntry = 14;
constexpr int kAuraAnimation = 47;
constexpr int kSeAura = 89;

} // namespace BarsarkLocal

void Barsark::LoadResource() {
    Barsark& self = GetInstance();
    // Just the file image is taken here; InitScene builds the model data from it and then empties
    // it.
    self.m_auraFile = FileImage::Read(AnimeModelFile(BarsarkLocal::kAuraModel));
}

void Barsark::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Barsark::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().UpdateScene(behaviour, control);
}

void Barsark::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    // A scene cut short takes its aura down.
    if (Barsark* self = GetInstancePointer()) {
        RemoveSceneObject(behaviour, self->aura);
        self->aura.reset();
    }
    // Releasing does not lose the attack script: UpdateScene has already stored that pointer in
    // the slot's attack motion entry.
    Release();
}

void Barsark::InitScene(const Ptr& behaviour, MGC_CNTRL* control) {
    const int c = control->side;
    models.clear();
    sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves the aura out.
    if (auto data = BuildAnimeModelData(BarsarkLocal::kAuraModel, m_auraFile)) models.push_back(std::move(data));
    m_auraFile = FileImage{};
    attackList = nullptr;
    RegisterEffectModels(behaviour, models, sprites);
    SetScreenFlash(behaviour, {0, 0, 0}, {-153, -153, -153}, 0x70000, PerFrame(60));

    aura.reset();
    if (!models.empty()) {
        // The aura takes x and z from the model's matrix when the slot has one, otherwise from the
        // slot's position. Its y is fixed at 0, so a caster drawn at (-600, -120, 50) gets an aura
        // at (-600, 0, 50).
        const BattleSlot& s = *GetSlot(c);
        const float* own = SlotModelPosition(c);
        const float x = s.modelMatrix ? s.modelMatrix->m[3][0] : own[0];
        const float z = s.modelMatrix ? s.modelMatrix->m[3][2] : own[2];
        aura = CreateModelObject(behaviour, BarsarkLocal::kAuraEntry, {x, 0.0f, z, 1.0f}, {0, 0, 0, 1},
                                 StageTransform(behaviour));
    }
    PlayModelAnime(behaviour, aura, BarsarkLocal::kAuraAnimation, 6);
    if (aura && aura->GetModel()) {
        // The aura widens with the caster but keeps its own height: a size of (1.5, 2) scales x
        // and z to 1.5 and leaves y as it was.
        float size[2] = {1.0f, 1.0f};
        GetSlotModelSize(c, size);
        QX3D::Model& model = *aura->GetModel();
        model.SetScale(size[0], model.coordinate[0].scale[1], size[0]);
    }
    StartSlotOutline(c, 235, 174, 63, PerFrame(120));
    MoveCameraToSlot(c, 4, 330, 1000.0f, 0);
    MoveCameraToSlot(c, 1, 350, 1000.0f, PerFrame(120));
    QXFramework::PlaySE(BarsarkLocal::kSeAura);
}

void Barsark::UpdateScene(const Ptr& behaviour, MGC_CNTRL* control) {
    const int c = control->side, t = control->otherSide;
    switch (control->state) {
    case 0: {
        // The camera move begun in InitScene acts as the timer of this state; nothing below runs
        // until it has come to rest.
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 1;
        if (aura) AddTaWork(aura, PerFrame(60), nullptr, nullptr, 3);
        StartSlotOutlineFromModel(c, PerFrame(60));
        SetSlotStance(behaviour, c);
        // Kept in the instance because it is stored for the slot one state later, once the aura is
        // gone.
        attackList = ReadyWeaponAttack(c);
        break;
    }
    case 1:
        // A null aura passes this test at once, so a scene without the model is not held up here.
        if (aura && (aura->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
        // No case matches -1, so the closing steps below run a single time even if updates
        // continue.
        control->state = -1;
        ClearScreenTint(behaviour);
        RemoveSceneObject(behaviour, aura);
        aura.reset();
        // The angle depends on the parity of the caster's slot: slot 1 gives 10, slots 0 and 2
        // give 2.
        SetCameraBetweenSlots((c & 1) != 0 ? 10 : 2, 360, 2000.0f, c, t);
        RegisterSlotAnimes(c);
        SlotAttackMotionEntry(c) = attackList;
        SetAttackEffectId(c);
        SetBattleSpeed(kBattleSpeed);
        QX3D::AnimeModel::SetTimeUnit(2);
        break;
    default: break;
    }
}

} // namespace Battle
