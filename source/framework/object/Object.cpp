/*
 * Defines the out-of-line destructor that the abstract drawable base declares.
 */
#include "framework/object/Object.h"

namespace QXFramework {

Object::~Object() = default;

} // namespace QXFramework
