// The per-primitive draw switches of a model object that the fades set at their start and end: the
// primitives' draw mode (on 1, off -1) and their primitive flag, for the primitives of the object's
// selected part (all of them when no part is selected). The model data carries no such switches
// yet, so both change nothing until the battle's model parts give the primitives their switches.
#pragma once

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

void SetModelPrimitivesMode(const std::shared_ptr<QXFramework::S3DObject>& object, bool on);
void SetModelPrimitivesFlag(const std::shared_ptr<QXFramework::S3DObject>& object, bool on);

} // namespace Battle
