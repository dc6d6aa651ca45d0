/*
 * Sets draw switches on a model's primitives, with one shared visitor choosing which primitives
 * are reached and each public function supplying the value to write.
 */
#include "battle/present/ModelPrimitives.h"

#include "graphics/3d/S3DObject.h"

#include <functional>

namespace Battle {

namespace ModelPrimitivesLocal {

// Visits the primitives of the object's selected part, or all of them when none is selected.
void ForSelected(const std::shared_ptr<QXFramework::S3DObject>& object,
                 const std::function<void(QX3D::ModelData::Primitive&)>& visit) {
    // An object without a model or model data is silently left alone.
    if (!object || !object->GetModel() || !object->GetModel()->data) return;
    const std::int32_t selected = object->objectFilter;
    object->GetModel()->data->ForEachPrimitive([&](QX3D::ModelData::Primitive& p, std::size_t part) {
        // A negative filter selects all parts; a filter of 2 reaches just the primitives of part
        // 2.
        if (selected < 0 || part == std::size_t(selected)) visit(p);
    });
}

} // namespace ModelPrimitivesLocal

void SetModelPrimitivesMode(const std::shared_ptr<QXFramework::S3DObject>& object, bool on) {
    ModelPrimitivesLocal::ForSelected(object, [on](QX3D::ModelData::Primitive& p) { p.drawMode = on ? 1 : -1; });
}

// Leaves the draw mode untouched, so the two switches have to be set back separately.
void SetModelPrimitivesFlag(const std::shared_ptr<QXFramework::S3DObject>& object, bool on) {
    ModelPrimitivesLocal::ForSelected(object, [on](QX3D::ModelData::Primitive& p) { p.enabled = on ? 1 : 0; });
}

void HideSelectedPart(const std::shared_ptr<QXFramework::S3DObject>& object) {
    // Has the same effect as SetModelPrimitivesMode with on set to false.
    ModelPrimitivesLocal::ForSelected(object, [](QX3D::ModelData::Primitive& p) { p.drawMode = -1; });
}

} // namespace Battle
