// The per-primitive draw switches of a model object that the fades set at their start and end: the
// primitives' draw mode (on 1, off -1) and their enabled flag (a disabled primitive is not drawn),
// for the primitives of the object's selected part (all of them when no part is selected).
#pragma once

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

void SetModelPrimitivesMode(const std::shared_ptr<QXFramework::S3DObject>& object, bool on);
void SetModelPrimitivesFlag(const std::shared_ptr<QXFramework::S3DObject>& object, bool on);
// The selected part's primitives get draw mode -1.
void HideSelectedPart(const std::shared_ptr<QXFramework::S3DObject>& object);

} // namespace Battle
