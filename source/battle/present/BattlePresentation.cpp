/*
 * Makes each battle slot's state visible on its model: motions, stance, face pattern and the ring
 * of status marks. RegisterSlotAnimes needs the slot's model in place, because it reads the motion
 * count from that model and writes the motions into the shared animation table; PlaySlotAnimeStep
 * and SetSlotStance then ask for entries of that table by number. The marks are kept in one ring
 * per slot and turn through a frame callback that is added and removed along with them.
 */
#include "battle/present/BattlePresentation.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/StatusMarkRing.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "graphics/3d/EnemyModel.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

#include <algorithm>

namespace Battle {

namespace BattlePresentationLocal {

constexpr int kCoinModelEntry = 14;
constexpr int kCoinSpriteEntry = 3;

// The number of motions of the slot's motion group; 0 when the model does not match the slot's
// player-model flag.
int MotionCount(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    auto object = SlotModelObject(slot);
    if (!object) return 0;
    const std::size_t group = std::size_t(s.animationVariant);
    if (s.playerModel == 1) {
        auto* player = dynamic_cast<QX3D::PlayerModel*>(object->GetModel().get());
        return player && group < player->counts.size() ? player->counts[group] : 0;
    }
    auto* monster = dynamic_cast<QX3D::EnemyModel*>(object->GetModel().get());
    // A player model may pass the cast to EnemyModel as well, so it is ruled out here; a slot
    // without the player flag then counts 0 motions and registers nothing.
    if (!monster || dynamic_cast<QX3D::PlayerModel*>(monster)) return 0;
    return group < monster->counts.size() ? monster->counts[group] : 0;
}

// Covers conditions only. SetSlotStance adds the low-HP test itself, once for the stance and once
// for the face.
bool Weakened(const GameWork::Param& p) {
    return p.status[8] != 0 || p.status[9] != 0 || p.bt_stat.confident != 0 || p.bt_stat.weakness != 0;
}

// Adds the pause bit and keeps the other mode bits, so the model freezes in the motion started
// just before; call it after PlayModelAnime.
void StandStill(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (object) object->SetAnimeMode(object->GetAnimeMode() | QXFramework::S3DObject::kPaused);
}

} // namespace BattlePresentationLocal

void ShakeSlotModelsCallback(std::shared_ptr<QXFramework::Behaviour>) { ShakeSlotModels(); }

// The coin toss ends on the command view, which the command phase keeps.
void ApplyStandardCamera() { StartCameraTween(nullptr, kCommandCamera, 0, false); }

void RegisterSlotAnimes(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return;
    BattleSlot& s = *GetSlot(slot);
    s.animationStep = 0;
    const int base = GetAnimeSetBase(s.animationSet);
    const int count = BattlePresentationLocal::MotionCount(slot);
    // With set 2 (base 28), variant 1 and three motions, entries 28, 29 and 30 become (1, 0), (1,
    // 1) and (1, 2).
    for (int i = 0; i < count; ++i)
        SetAnimeEntry(base + i, s.animationVariant, i);
}

void PlaySlotAnimeStep(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int mode) {
    if (slot < 0 || slot >= kBattleSlots) return;
    BattleSlot& s = *GetSlot(slot);
    PlayModelAnime(behaviour, SlotModelObject(slot), s.baseAnimation + s.animationStep, mode);
    ++s.animationStep;
}

void SetSlotStance(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    if (slot < 0 || slot >= kBattleSlots) return;
    BattleSlot& s = *GetSlot(slot);
    s.baseAnimation = 0;
    const int base = GetStanceBase(slot);
    auto object = SlotModelObject(slot);
    // The plain stance comes first, so a slot without a param still stands; the condition below
    // replaces or freezes it.
    PlayModelAnime(behaviour, object, base, 0);
    if (!s.param) return;
    const GameWork::Param& p = *s.param;
    const bool asleep = p.status[1] != 0;
    const bool stopped = p.bt_stat.stone != 0 || p.bt_stat.stop != 0;
    // With 200 max HP the limit is 20: 20 HP counts as weak, 21 does not.
    const bool weak = BattlePresentationLocal::Weakened(p) || p.hp <= p.max_hp / 10;
    // For a player, sleep goes before weakness and weakness before being stopped, so a weak and
    // stopped player keeps moving in the weak stance. Other models have no stance of their own for
    // these conditions and just freeze.
    if (s.playerModel == 1) {
        if (asleep)
            PlayModelAnime(behaviour, object, base + 1, 0);
        else if (weak)
            PlayModelAnime(behaviour, object, base + 2, 0);
        else if (stopped)
            BattlePresentationLocal::StandStill(object);
    } else if (asleep || stopped) {
        BattlePresentationLocal::StandStill(object);
    }
    // Face 4 is for sleep or 0 HP, 3 for weakness and 0 for the rest; being stopped does not
    // change the face.
    int pattern = 4;
    if (!asleep && p.hp != 0) pattern = (!BattlePresentationLocal::Weakened(p) && p.hp > p.max_hp / 10) ? 0 : 3;
    SetSlotModelPattern(slot, pattern);
}

void ShowStatusMarks(QXFramework::Behaviour& behaviour) {
    const BattleResources& resources = Resources();
    if (resources.coinModel) PutModelEntry(behaviour, BattlePresentationLocal::kCoinModelEntry, resources.coinModel);
    if (resources.coinSprite) PutSpriteEntry(behaviour, BattlePresentationLocal::kCoinSpriteEntry, resources.coinSprite);
    const auto self = behaviour.shared_from_this();
    for (int slot = 0; slot < kBattleSlots; ++slot)
        ShowSlotStatusMarks(self, slot);
    if (auto* battle = dynamic_cast<BattleBehaviour*>(&behaviour)) {
        const auto& callbacks = battle->FrameCallbacks();
        // ShowStatusMarks may run again while the marks stand; a second entry would turn the rings
        // twice per frame.
        if (std::find(callbacks.begin(), callbacks.end(), &TurnStatusMarks) == callbacks.end())
            battle->AddFrameCallback(&TurnStatusMarks);
    }
}

void RemoveStatusMarks(QXFramework::Behaviour& behaviour) {
    const auto self = behaviour.shared_from_this();
    for (int slot = 0; slot < kBattleSlots; ++slot) {
        if (!GetSlot(slot)->present) continue;
        StatusMarkRing& ring = GetStatusMarkRing(slot);
        for (const auto& mark : ring.marks)
            RemoveSceneObject(self, mark);
        ring.marks.clear();
    }
    if (auto* battle = dynamic_cast<BattleBehaviour*>(&behaviour)) battle->RemoveFrameCallback(&TurnStatusMarks);
}

void RemoveBattleModels() {
    const auto remove = [](const std::shared_ptr<QXFramework::Object>& object) {
        // Each object is asked for its own Main, so no behaviour is needed, and one that stands in
        // no Main is skipped. The slots keep their model and shadow pointers; only the rings are
        // emptied.
        if (object && object->GetMain()) object->GetMain()->RemoveObject3D(object);
    };
    for (int slot = 0; slot < kBattleSlots; ++slot) {
        remove(GetSlot(slot)->model);
        remove(GetSlot(slot)->shadow);
        StatusMarkRing& ring = GetStatusMarkRing(slot);
        for (const auto& mark : ring.marks)
            remove(mark);
        ring.marks.clear();
    }
}

// The flags go on unchanged, so the caller must set TaWork::kFadeOut, or AddTaWork fades the model
// in. The two null pointers choose the battle's current ambient and light.
void FadeObjectOut(const std::shared_ptr<QXFramework::Object>& object, int frames, int flags) {
    if (auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(object))
        AddTaWork(model, frames, nullptr, nullptr, flags);
    else if (object)
        object->SetVisible(0);
}

} // namespace Battle
