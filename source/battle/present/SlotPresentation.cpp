/*
 * Places and dresses the combatants' models, writing each request to the slot's record before
 * touching a model, so the record is filled even when no model exists. SetSlotModelObject has to
 * come first for a slot, because it starts the record afresh and would wipe a shadow, draw style
 * or fade noted earlier. The other calls then look the model up through SlotModelObject and stop
 * at the record if there is none.
 */
#include "battle/present/SlotPresentation.h"

#include "battle/load/BattleResources.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace SlotPresentationLocal {

constexpr unsigned int kDevilClass = 8;
constexpr int kShadowModelEntry = 8;

std::array<SlotPresentationRecord, kBattleSlots> Records;

// The mask keeps the index within 0-3: slot 5 would land on record 1.
SlotPresentationRecord& Record(int slot) { return Records[std::size_t(slot & 3)]; }

// Model types 0, 4, 2, 6 are the fighters of slots 0-3.
int FighterModelType(int slot) { return (slot & 1) * 4 + (slot & 2); }

// The stage model's transform, which the fighters stand on (null without a stage model).
std::shared_ptr<Kernel::CMatrix> StageTransform(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    // The stage registered with the main is preferred; the loaded resources serve when there is no
    // main or it has no such stage.
    if (!stage) stage = Resources().stage;
    return stage && stage->Model() ? stage->Model()->matrix : nullptr;
}

void MarkRefresh(const std::shared_ptr<QX3D::Model>& model) {
    if (!model) return;
    model->matrixDirty = 1;
    // An animated model also has its updated mark cleared, in addition to the dirty matrix that
    // other models get.
    if (auto* anime = dynamic_cast<QX3D::AnimeModel*>(model.get())) anime->updated = 0;
}

} // namespace SlotPresentationLocal

const SlotPresentationRecord& GetSlotPresentation(int slot) { return SlotPresentationLocal::Record(slot); }

void ResetSlotPresentation() { SlotPresentationLocal::Records.fill(SlotPresentationRecord()); }

void SetSlotModelObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot,
                        const std::array<float, 4>& position, const std::array<float, 4>& rotation, int animationSet,
                        bool showWeapon) {
    BattleSlot& s = *GetSlot(slot);
    SlotPresentationRecord& r = SlotPresentationLocal::Record(slot);
    r = SlotPresentationRecord();
    r.placed = true;
    r.position = position;
    r.rotation = rotation;
    r.animationSet = animationSet;
    const int stance = GetStanceBase(slot);
    // Entries stance, stance + 1 and stance + 2 take animations 0, 1 and 2 of the same set.
    for (int i = 0; i < 3; ++i)
        SetAnimeEntry(stance + i, animationSet, i);
    FighterModelRecord& record = Resources().fighters[std::size_t(slot & 3)];
    if (s.playerModel == 1) {
        s.baseHeight = 0;
        // The record gets the outcome after the class test, so it can be false although the caller
        // asked for the weapon.
        r.showHeldModel = showWeapon && !(s.kind == 1 && s.param && s.param->type == SlotPresentationLocal::kDevilClass);
        record.showHeldModel = r.showHeldModel ? 1 : 0;
    }
    if (auto object = CreateModelObject(behaviour, SlotPresentationLocal::FighterModelType(slot), position, rotation, SlotPresentationLocal::StageTransform(behaviour))) {
        // The old object leaves the scene before the slot's pointer is replaced; the comparison
        // protects an object that was handed back unchanged.
        if (s.model && s.model != object) RemoveSceneObject(behaviour, s.model);
        s.model = object;
        s.modelMatrix = object->GetModel()->matrix;
    } else if (auto existing = SlotModelObject(slot)) {
        existing->GetModel()->coordinate[0].position = position;
        existing->GetModel()->coordinate[0].rotation = rotation;
        existing->GetModel()->matrixDirty = 1;
    }
}

void CreateSlotShadow(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    BattleSlot& s = *GetSlot(slot);
    SlotPresentationLocal::Record(slot).shadow = true;
    auto model = SlotModelObject(slot);
    if (!behaviour || !model) return;
    const std::array<float, 4>& at = model->GetModel()->coordinate[0].position;
    // Takes x and z from the model but height 0, so the shadow starts on the ground even under a
    // raised fighter.
    auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(
        behaviour->CreateModelObjectFree(SlotPresentationLocal::kShadowModelEntry, -1, {at[0], 0.0f, at[2], 1.0f}, {0, 0, 0, 1}));
    // Set before the shadow is checked, so the slot has its matrix even if the shadow could not be
    // made.
    s.modelMatrix = model->GetModel()->matrix;
    if (!shadow) return;
    // A width of 150 is scale 1: a width of 300 gives 2.0 and one of 75 gives 0.5. The height is
    // left unscaled.
    const float w = float(GetSlotModelWidth(slot) * 4096 / 150) / 4096.0f;
    shadow->GetModel()->SetScale(w, 1.0f, w);
    // Clears the two lowest depth bits and keeps the others, so 7 becomes 4.
    shadow->depthFlags &= ~3u;
    shadow->AssignSharedOrDefault(model->parent);
    SetObjectLayer(behaviour, shadow, 1);
    if (s.shadow && s.shadow != shadow) RemoveSceneObject(behaviour, s.shadow);
    s.shadow = shadow;
}

void SetMonsterDrawStyle(int monsterRow) {
    const MonsterDrawStyle style = MonsterDrawStyleOf(monsterRow);
    // Kept for slot 1 whatever the row, and noted before the model is looked up.
    SlotPresentationLocal::Record(1).drawStyle = style;
    auto object = SlotModelObject(1);
    if (!object) return;
    constexpr int kCycleFrames = 15;
    // Both cycling styles use the same 15 frames and differ in the palette number; the second also
    // leaves the blend as it is. A plain model is not touched.
    switch (style) {
    case MonsterDrawStyle::kCyclePalette0:
        AddPcWork(object->GetModel(), 0, kCycleFrames, 1);
        object->blend = 0;
        break;
    case MonsterDrawStyle::kCyclePalette1:
        AddPcWork(object->GetModel(), 1, kCycleFrames, 1);
        break;
    case MonsterDrawStyle::kNoDepth:
        object->depthFlags &= ~3u;
        object->blend = 0;
        break;
    case MonsterDrawStyle::kPlain:
        break;
    }
}

void SetSlotBlendHalf(int slot) {
    SlotPresentationLocal::Record(slot).blendHalf = true;
    if (auto object = SlotModelObject(slot)) object->SetBlendHalf();
}

void FadeSlotModel(int slot, int frames, int flags) {
    SlotPresentationLocal::Record(slot).fadeFrames = frames;
    SlotPresentationLocal::Record(slot).fadeFlags = flags;
    auto object = SlotModelObject(slot);
    if (!object) return;
    // A translucent combatant fades in from no ambient colour at all.
    const Int3 none{};
    // The start colour is passed by address, and for a translucent combatant it points to a local
    // that is gone once this function returns.
    AddTaWork(object, frames, GetSlot(slot)->translucent ? &none : &GetBattleLight().ambientCurrent, nullptr, flags);
}

void RefreshSlotModel(int slot) {
    auto object = SlotModelObject(slot);
    if (!object) return;
    SlotPresentationLocal::MarkRefresh(object->GetModel());
    if (auto player = std::dynamic_pointer_cast<QX3D::PlayerModel>(object->GetModel())) {
        // A player's held model and part model are separate models, so marking the body alone
        // would leave them unrefreshed.
        SlotPresentationLocal::MarkRefresh(player->heldModel);
        SlotPresentationLocal::MarkRefresh(player->partModel);
    }
}

void StatusFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int r, int g, int b, int frames) {
    // Both calls are given the same 0x70000, so the flash object shown and the colour set for it
    // belong together.
    ShowFlashObject(behaviour, 0x70000);
    SetScreenFlash(behaviour, {r, g, b}, {-153, -153, -153}, 0x70000, frames);
}

} // namespace Battle
