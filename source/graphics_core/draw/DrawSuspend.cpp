#include "graphics_core/draw/DrawSuspend.h"

namespace QX3D {

bool DrawSuspend = false;

} // namespace QX3D
