#include "framework/Object.h"

namespace QXFramework {

Object::~Object() = default;

} // namespace QXFramework
