/*
 * Small helpers that keep no state of their own: they write to the shared battle state, the battle
 * camera, the effect slots or the object passed in. Most accept a null object or scene and then do
 * nothing or give a default, so an effect whose model is missing can still run on.
 */
#include "battle/effects/EffectSteps.h"

#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/DirectionState.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/memory/QXAllocator.h"
#include "kernel/thread/CThread.h"

namespace Battle {

// The remainder is lost: with a divisor of 2, 60 gives 30 and 5 gives 2. A count smaller than the
// divisor gives 0.
int PerFrame(int n) { return n / FrameDivisor(); }
int PerFrameReal(int n) { return int(float(n) / float(FrameDivisor())); }

void WriteHitCode(int code) { Direction.hitPhase = code; }
void WriteMagicImpact() { WriteHitCode(State().effectCode != 0 ? 2 : 3); }

int FirstFreeObjectId(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    // Without a scene every id is free.
    return behaviour ? behaviour->FindFreeModelId() : 0;
}

bool IsAnimeFinished(const std::shared_ptr<QXFramework::S3DObject>& object) {
    // An object that could not be made (its file is missing) has nothing to wait for: a scene
    // waiting on it goes on.
    if (!object) return true;
    return (object->GetAnimeMode() & QXFramework::S3DObject::kPaused) != 0;
}

void SetSlotPointLight(bool on) {
    for (int slot = 0; slot < kBattleSlots; ++slot) {
        const std::shared_ptr<QXFramework::S3DObject> object = SlotModelObject(slot);
        if (!object) continue;
        const std::uint32_t attr = object->GetAttr();
        object->SetAttr(on ? attr | QXFramework::S3DObject::kBattleLights
                           : attr & ~QXFramework::S3DObject::kBattleLights);
    }
}

void SetStageDrawMode(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int mode) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (!main) return;
    // A stage of another type is left alone, and bits of mode beyond the two draw flags are
    // dropped.
    if (auto stage = std::dynamic_pointer_cast<BattleMap>(main->GetStage()))
        stage->drawFlags = mode & (BattleMap::kDrawBackground | BattleMap::kDrawModel);
}

void SetDepthBits(const std::shared_ptr<QXFramework::S3DObject>& object, int bits) {
    if (!object) return;
    // Replaces the low two bits and keeps the rest: flags of 7 with bits of 1 become 5.
    object->depthFlags = (object->depthFlags & ~3u) | (std::uint32_t(bits) & 3u);
}

void SetBlendOverride(const std::shared_ptr<QXFramework::S3DObject>& object, int blendKind) {
    if (!object) return;
    object->overrides |= 2u;
    object->blendOverride = blendKind;
}

void StartCameraShake(float x, float y, float z) {
    BattleCamera& camera = GetBattleCamera();
    camera.shake = {x, y, z};
    // The camera's update clears the flag once all three have come down to 0.
    camera.shakeActive = true;
}

TaWork* FadeOutAndRemove(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                         const std::shared_ptr<QXFramework::S3DObject>& object, int frames, int flags) {
    if (!object) return nullptr;
    // The slot is taken before the fade starts, so a full table leaves no fade running on an
    // object that is removed at once. Callers have to expect null both then and when there is no
    // object.
    BtMagic::EffectSlot* slot = BtMagic::Instance().AddEffect(kEffectFaded, object, &RemoveWhenHidden);
    if (!slot) {
        // No slot to remove it later: it goes now, hidden, so that whoever waits for it to turn
        // invisible goes on.
        object->SetAttr(object->GetAttr() & ~QXFramework::S3DObject::kVisible);
        RemoveSceneObject(behaviour, object);
        return nullptr;
    }
    auto record = std::allocate_shared<MGC_FD_CLR>(QX::Allocator<MGC_FD_CLR>());
    record->fade = AddTaWork(object, frames, nullptr, nullptr, flags != 0 ? flags : 3);
    slot->record = record;
    return record->fade;
}

void TakeDownSprite(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    std::shared_ptr<QXFramework::SPR3DObject>& sprite) {
    if (!sprite) return;
    // Hidden first, since other holders may keep the sprite alive after the caller's pointer is
    // reset. That reset also makes a second call do nothing.
    sprite->SetVisible(0);
    RemoveSceneObject(behaviour, sprite);
    sprite.reset();
}

void StopCameraFollowing(std::initializer_list<const float*> points) {
    BattleCamera& camera = GetBattleCamera();
    for (const float* at : points)
        if (at && (camera.followA == at || camera.followB == at)) {
            camera.followA = camera.followB = nullptr;
            camera.mode = kCameraStill;
        }
}

std::uint64_t SchedulerFrameCount() {
    Kernel::SchedulerLockGuard lock;
    const Kernel::CThread* thread = Kernel::g_Thread;
    // Gives 0 when there is no scheduler thread; the lock covers both the pointer's read and the
    // counter's.
    return thread ? thread->m_frameCounter.load(std::memory_order_relaxed) : 0;
}

} // namespace Battle
