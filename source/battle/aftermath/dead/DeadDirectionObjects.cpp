/*
 * Holds one process-wide set of object slots and takes their contents apart in a fixed order.
 * Releasing a slot first frees the camera, then drops the fades, then removes the object from its
 * Main and finally empties the pointer. The full release does this slot by slot and handles the
 * particle object separately, as it is no S3DObject.
 */
#include "battle/aftermath/dead/DeadDirectionObjects.h"

#include "battle/aftermath/dead/ParticleObject.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleWorks.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

#include <algorithm>

namespace Battle {
namespace DeadDirectionObjectsLocal {

// The object must not be null; one that stands in no Main is left as it is.
void LeaveMain(const std::shared_ptr<QXFramework::Object>& object) {
    if (QXFramework::Main* main = object->GetMain()) main->RemoveObject3D(object);
}

// A camera that follows a point of the object would read it after the object has gone.
void StopFollowing(const QXFramework::S3DObject& object) {
    const float* point = object.GetModel() ? object.GetModel()->coordinate[0].position.data() : nullptr;
    BattleCamera& camera = GetBattleCamera();
    // The camera is matched by address, so one that follows something else keeps its mode. If
    // either pointer matches, both are cleared, since the camera is then set still.
    if (!point || (camera.followA != point && camera.followB != point)) return;
    camera.followA = camera.followB = nullptr;
    camera.mode = kCameraStill;
}

} // namespace DeadDirectionObjectsLocal

DeadDirectionObjects& DeadDirectionObjects::Get() {
    static DeadDirectionObjects objects;
    return objects;
}

void DeadDirectionObjects::Release(Model& slot) {
    if (!slot) return;
    // Must come before the reset, while the model's position can still be compared with the
    // camera's pointers.
    DeadDirectionObjectsLocal::StopFollowing(*slot);
    auto& fades = TaWorks();
    // A fade left in the list would go on working on an object that has left the scene.
    fades.erase(std::remove_if(fades.begin(), fades.end(),
                               [&slot](const std::shared_ptr<TaWork>& w) { return w && w->object == slot; }),
                fades.end());
    DeadDirectionObjectsLocal::LeaveMain(slot);
    slot.reset();
}

void DeadDirectionObjects::Release() {
    for (Model* slot : {&pillarA, &pillarB, &spot, &angels[0], &angels[1], &soul, &circleA, &circleB,
                        &figures[0], &figures[1]})
        Release(*slot);
    if (particles) {
        particles->Clear();
        DeadDirectionObjectsLocal::LeaveMain(particles);
        particles.reset();
    }
}

// The pointer leads into the model itself: writes move the object, and it must not be kept beyond
// the object's release.
float* DeadDirectionObjects::PositionOf(const Model& object) {
    return object && object->GetModel() ? object->GetModel()->coordinate[0].position.data() : nullptr;
}

bool DeadDirectionObjects::Empty() const {
    return !soul && !circleA && !circleB && !figures[0] && !figures[1] && !pillarA && !pillarB && !spot &&
           !particles && !angels[0] && !angels[1];
}

} // namespace Battle
