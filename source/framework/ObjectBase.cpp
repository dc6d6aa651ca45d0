/*
 * Defines the destructor outside the class, with nothing beyond the default work.
 */
#include "framework/ObjectBase.h"

namespace QXFramework {

ObjectBase::~ObjectBase() = default;

} // namespace QXFramework
