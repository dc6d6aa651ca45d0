// The draw-suspend flag: the board-game mode runs several update passes in one frame while
// fast-forwarding and sets this flag on every pass but the last, so that backgrounds, models and
// polygons draw only once per frame.
#pragma once

namespace QX3D {

extern bool DrawSuspend;

} // namespace QX3D
