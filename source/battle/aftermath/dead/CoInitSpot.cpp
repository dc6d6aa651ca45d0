/*
 * Builds the stage in two steps kept apart by a frame countdown. The first call creates the spot,
 * starts its fade and yields; later calls count down, and the last one puts the spot in its final
 * place, turns the light and creates the pillars. The models go into the shared
 * DeadDirectionObjects slots and are left there when the coroutine finishes, so the direction that
 * uses them has to release them.
 */
#include "battle/aftermath/dead/CoInitSpot.h"

#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/effects/EffectSteps.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleWorks.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {
namespace CoInitSpotLocal {

constexpr int kPillarEntry = 15, kSpotEntry = 16;
constexpr float kSpotDepth = -300.0f, kPillarHeight = -1000.0f;
constexpr int kRiseFrames = 120;
constexpr int kFadeFlags = TaWork::kAlpha | TaWork::kDrawModeOn;
constexpr std::int32_t kSpotPriority = 0x60000, kPillarAPriority = 0x2FFFE, kPillarBPriority = 0x30000;

using Model = std::shared_ptr<QXFramework::S3DObject>;

// Null when the created object is not an S3DObject or none was created, so callers check the
// result before using it.
Model MakeModel(QXFramework::Behaviour& behaviour, int entry, const QXFramework::S3DObject::Vector& at) {
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(
        behaviour.CreateModelObject(behaviour.FindFreeModelId(), entry, 0, at, {0.0f, 0.0f, 0.0f, 1.0f}));
}

// Does nothing without a Main or an object, which lets callers pass a model that could not be
// made.
void SetPriority(QXFramework::Behaviour& behaviour, const Model& object, std::int32_t priority) {
    if (QXFramework::Main* main = behaviour.GetMain(); main && object)
        main->SetObjectPriority3D(object, priority);
}

// A pillar's primitives are drawn with the given cull choice and blend kind 1.
void OverridePrimitives(const Model& pillar, std::uint32_t cull) {
    if (!pillar) return;
    // The override flags and both values are set together.
    pillar->overrides = 0x1 | 0x2;
    pillar->cullOverride = cull;
    pillar->blendOverride = 1;
}

} // namespace CoInitSpotLocal

bool CoInitSpot::operator()(QXFramework::Behaviour::Ptr self) {
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    switch (m_resume) {
    case kRise: {
        const float* at = SlotModelPosition(m_slot);
        // An object still in the slot must leave its Main before the pointer is replaced.
        DeadDirectionObjects::Release(objects.spot);
        objects.spot = CoInitSpotLocal::MakeModel(*self, CoInitSpotLocal::kSpotEntry, {at[0], CoInitSpotLocal::kSpotDepth, at[2], 1.0f});
        if (objects.spot) {
            // Blended over the stage at its own opacity, and drawn without the depth states.
            objects.spot->blend = 1;
            objects.spot->GetModel()->ownPass = 0;
            SetDepthBits(objects.spot, 0);
            AddTaWork(objects.spot, PerFrame(CoInitSpotLocal::kRiseFrames), nullptr, nullptr, CoInitSpotLocal::kFadeFlags);
        }
        // Counts calls, not time: if PerFrame gives 60, the next 59 calls wait and the 60th
        // settles the spot. The fade above is given the same length.
        m_frames = PerFrame(CoInitSpotLocal::kRiseFrames);
        m_resume = kSettle;
        return true;
    }
    case kSettle: {
        if (--m_frames > 0) return true;
        std::array<float, 3> spot{};
        if (float* p = DeadDirectionObjects::PositionOf(objects.spot)) {
            // The spot jumps from y -300 to y 0 in one step. The position is written straight into
            // the model's coordinate, so matrixDirty must be set for the matrix to follow.
            p[1] = 0.0f;
            objects.spot->GetModel()->matrixDirty = 1;
            spot = {p[0], p[1], p[2]};
        } else {
            // Without a spot model the pillars still get a place, under the fighter's model at y
            // 0.
            const float* at = SlotModelPosition(m_slot);
            spot = {at[0], 0.0f, at[2]};
        }
        CoInitSpotLocal::SetPriority(*self, objects.spot, CoInitSpotLocal::kSpotPriority);

        // This is the shared battle light, so the change outlasts the coroutine. With y growing
        // downwards, direction (0, 100, 0) points straight down.
        BattleLight& light = GetBattleLight();
        light.direction = {0, 100, 0};
        light.colour = {255, 255, 255};
        ApplyDirectionalLight(light);

        DeadDirectionObjects::Release(objects.pillarA);
        DeadDirectionObjects::Release(objects.pillarB);
        // Both pillars are the same model at the same place; only their priority, their cull
        // choice and pillar A's clearFlags tell them apart.
        objects.pillarA = CoInitSpotLocal::MakeModel(*self, CoInitSpotLocal::kPillarEntry, {spot[0], CoInitSpotLocal::kPillarHeight, spot[2], 1.0f});
        CoInitSpotLocal::SetPriority(*self, objects.pillarA, CoInitSpotLocal::kPillarAPriority);
        objects.pillarB = CoInitSpotLocal::MakeModel(*self, CoInitSpotLocal::kPillarEntry, {spot[0], CoInitSpotLocal::kPillarHeight, spot[2], 1.0f});
        CoInitSpotLocal::SetPriority(*self, objects.pillarB, CoInitSpotLocal::kPillarBPriority);
        CoInitSpotLocal::OverridePrimitives(objects.pillarA, 1);
        CoInitSpotLocal::OverridePrimitives(objects.pillarB, 2);
        if (objects.pillarA) objects.pillarA->clearFlags = 2;
        m_resume = kFinished;
        return false;
    }
    default:
        return false;
    }
}

} // namespace Battle
