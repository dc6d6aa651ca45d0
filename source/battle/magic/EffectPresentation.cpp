// The small presentation functions the effects share: the screen tint of a magic, the outline
// tweens on a fighter, installing an effect's loaded models and sprites into the battle, a sprite
// scattered near a point, and the footstep dust of walking fighters.
#include "battle/magic/EffectPieces.h"

#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace Battle {

namespace EffectPresentationLocal {

constexpr int kFlashLayer = 0x70000;
// The first battle animation number and model list entry the effects' own models get, and the
// first sprite list entry of their sprite files.
constexpr int kFirstEffectAnimation = 47;
constexpr std::size_t kFirstEffectModel = QXFramework::Behaviour::kBaseModelCount;
constexpr std::size_t kFirstEffectSprite = 3;
// How far the dust of a step spreads along z, by the fighter's width class.
constexpr std::array<int, 8> kDustSpread{7, 15, 31, 63, 127, 255, 255, 255};

int Frames(int n) {
    return n / std::max(FrameDivisor(), 1);
}

// The outline's light offset: from the right of odd slots, from the left of even ones.
int OutlineSide(int slot) {
    return (slot & 1) != 0 ? 10 : -10;
}

// The width class of the slot's fighter: its class row with a player-character model, else its
// monster row.
int WidthClass(const BattleSlot& slot) {
    const unsigned type = slot.param ? slot.param->type : 0;
    if (slot.playerModel == 1) return ClassTable[type < ClassTable.size() ? type : 0].widthClass;
    return ENE_DATA[type < ENE_DATA.size() ? type : 0].widthClass;
}

} // namespace EffectPresentationLocal

void DarkenScreen(const EffectBehaviour& behaviour) {
    SetScreenFlash(behaviour, {0, 0, 0}, {-153, -153, -153}, EffectPresentationLocal::kFlashLayer, EffectPresentationLocal::Frames(60));
    SetLighting(100, 50, EffectPresentationLocal::Frames(60));
}

void ClearScreenTint(const EffectBehaviour& behaviour) {
    ScreenFlash(behaviour, {0, 0, 0}, EffectPresentationLocal::kFlashLayer, EffectPresentationLocal::Frames(60));
    SetLighting(50, 100, EffectPresentationLocal::Frames(60));
}

OlWork* StartSlotOutline(int slot, int r, int g, int b, int frames) {
    auto object = SlotModelObject(slot);
    if (!object) return nullptr;
    const int d = EffectPresentationLocal::OutlineSide(slot);
    return AddOlWork(object, {d, -100, 0, 0, 0, 0}, {d, -100, 0, r, g, b}, frames | 0x8000);
}

OlWork* StartSlotOutlineFromModel(int slot, int frames) {
    auto object = SlotModelObject(slot);
    if (!object) return nullptr;
    const int d = EffectPresentationLocal::OutlineSide(slot);
    const auto& colour = object->GetLight(1).colour;
    const auto component = [&](std::size_t i) { return std::int32_t(colour[i] * 255.0f); };
    return AddOlWork(object, {d, -100, 0, component(0), component(1), component(2)}, {d, -100, 0, 0, 0, 0}, frames);
}

void ClearSlotOutline(int slot) {
    auto object = SlotModelObject(slot);
    if (!object) return;
    auto& works = OlWorks();
    works.erase(std::remove_if(works.begin(), works.end(),
                               [&](const std::shared_ptr<OlWork>& work) { return work && work->object == object; }),
                works.end());
    object->SetLight(1, {0, 0, 0, 1}, {0, 0, 0, 1});
    object->SetAttr(object->GetAttr() & ~QXFramework::S3DObject::kLights12);
}

void RegisterEffectModels(const EffectBehaviour& behaviour, const std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                          const std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites) {
    if (!behaviour) return;
    if (!models.empty()) {
        // Entries 14 up: the behaviour's first fourteen models stay; a shorter list is padded.
        behaviour->SetExtraModels({});
        for (std::size_t k = 0; k < models.size(); ++k)
            PutModelEntry(*behaviour, EffectPresentationLocal::kFirstEffectModel + k, models[k]);
        int number = EffectPresentationLocal::kFirstEffectAnimation;
        for (const auto& model : models) {
            const auto* anime = dynamic_cast<const QX3D::AnimeModelData*>(model.get());
            if (!anime) continue;
            for (std::size_t j = 0; j < anime->animations.size() && number < kAnimeTableSize; ++j)
                SetAnimeEntry(number++, int(j), 0);
        }
    }
    if (!sprites.empty()) {
        if (behaviour->SpriteAnimeCount() > EffectPresentationLocal::kFirstEffectSprite)
            behaviour->EraseSpriteAnimes(EffectPresentationLocal::kFirstEffectSprite, behaviour->SpriteAnimeCount() - EffectPresentationLocal::kFirstEffectSprite);
        for (std::size_t k = 0; k < sprites.size(); ++k)
            PutSpriteEntry(*behaviour, EffectPresentationLocal::kFirstEffectSprite + k, sprites[k]);
    }
}

void StepDust(int& counter, const EffectBehaviour& behaviour, int slotNumber) {
    if (slotNumber < 0 || slotNumber >= kBattleSlots) return;
    BattleSlot& slot = *GetSlot(slotNumber);
    auto object = SlotModelObject(slotNumber);
    if (!object || !object->GetModel()) return;
    const auto& position = object->GetModel()->GetPosition();
    if (position[1] != 0.0f) return;
    float size[2];
    GetSlotModelSize(slotNumber, size);
    if (std::fabs(position[0] - float(slot.lastX)) <= size[0] * 100.0f) return;
    slot.lastX = std::int32_t(position[0]);
    EffectPoint dust = position;
    if (auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(slot.shadow); shadow && shadow->GetModel())
        dust = shadow->GetModel()->GetPosition();
    const int spread = EffectPresentationLocal::kDustSpread[std::size_t(std::clamp(EffectPresentationLocal::WidthClass(slot), 0, int(EffectPresentationLocal::kDustSpread.size()) - 1))];
    dust[2] += float(spread / 2 - (std::rand() & spread));
    if (slot.inUse == 1)
        CreateMgcSmokeDefault(behaviour, dust, {0, -2, 0, 1}, (size[0] + size[1]) * 1.8f * 0.5f, EffectPresentationLocal::Frames(60), 128, 1);
    ++counter;
    if (counter % 2 == 0 && slot.moveSound >= 0)
        QXFramework::SoundPlayerInstance().PlaySE(slot.moveSound, false, 0.5f, true);
}

} // namespace Battle
