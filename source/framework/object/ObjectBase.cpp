/*
 * Defines the out-of-line virtual destructor of the framework's root class.
 */
#include "framework/object/ObjectBase.h"

namespace QXFramework {

ObjectBase::~ObjectBase() = default;

} // namespace QXFramework
