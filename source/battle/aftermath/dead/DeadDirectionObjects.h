// The 3D objects of the defeated human's angel and death directions: process-wide slots, so that
// the coroutines and the per-frame emitter reach the same objects. They are empty outside a
// direction; a direction empties them when it starts and releases whatever it made when it ends,
// also when it is dropped half-way (the battle torn down), so that nothing of it stays in a Main.
#pragma once

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class DeadDirectionObjects {
public:
    using Model = std::shared_ptr<QXFramework::S3DObject>;

    // The one set of slots.
    static DeadDirectionObjects& Get();

    // Takes every held object out of the Main it stands in (with its fades, and the battle camera
    // off it when it follows one) and empties every slot.
    void Release();
    // The same for one slot.
    static void Release(Model& slot);
    // The position (x, y, z, w) of an object's model, null for an empty slot: the point the
    // directions measure, place and aim the camera by.
    static float* PositionOf(const Model& object);
    // True when no slot holds an object.
    bool Empty() const;

    Model soul;
    Model circleA, circleB;
    std::array<Model, 2> figures;
    Model pillarA, pillarB;
    Model spot;
    std::shared_ptr<CoBddInitDeadHuman::ParticleObject> particles;
    std::array<Model, 2> angels;

private:
    DeadDirectionObjects() = default;
};

} // namespace Battle
