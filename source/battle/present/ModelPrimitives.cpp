#include "battle/present/ModelPrimitives.h"

namespace Battle {

void SetModelPrimitivesMode(const std::shared_ptr<QXFramework::S3DObject>&, bool) {}

void SetModelPrimitivesFlag(const std::shared_ptr<QXFramework::S3DObject>&, bool) {}

} // namespace Battle
