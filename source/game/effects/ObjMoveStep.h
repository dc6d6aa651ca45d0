// The straight-line mover of the board effects: one step of a behaviour's sprite object towards a
// target, called once a frame until it arrives.
#pragma once

namespace QXFramework {
class Behaviour;
}

namespace Game {

// Moves owner's sprite object `id` (registered in Main as id + 500) one step towards (tx, ty).
// The step is split between the axes by the ratio of the distances, worked out again on every call
// (so the path bends as the ratio changes), and never passes the target. Returns 0 while the object
// is still on its way, -1 once it is at the target (also when it was there already) or when owner
// has no object under that id. Positions and distances are 16-bit values.
int ObjMoveStep(int id, int tx, int ty, int step, QXFramework::Behaviour& owner);

} // namespace Game
