/*
 * Moves a sprite along both axes at once: the axis with the longer way to go takes the full step,
 * the other a proportional share, and both are clamped at the target.
 */
#include "game/effects/ObjMoveStep.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Behaviour.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Game {

namespace ObjMoveStepLocal {

// One axis: from towards to by step, without passing it.
int Towards(int from, int to, int step) {
    if (from <= to) return from + step > to ? to : from + step;
    return from - step < to ? to : from - step;
}

} // namespace ObjMoveStepLocal

int ObjMoveStep(int id, int tx, int ty, int step, QXFramework::Behaviour& owner) {
    const std::shared_ptr<QXFramework::Object> object = owner.GetObject(id);
    auto* position = dynamic_cast<QXFramework::Position*>(object.get());
    if (position == nullptr) return -1;
    const int x = std::int16_t(position->GetX());
    const int y = std::int16_t(position->GetY());
    const int targetX = std::int16_t(tx);
    const int targetY = std::int16_t(ty);
    if (x == targetX && y == targetY) return -1;
    const int ax = std::abs(int(std::int16_t(x - targetX)));
    const int ay = std::abs(int(std::int16_t(y - targetY)));
    int stepX = step;
    int stepY = step;
    // The share is counted in whole tenths: distances 30 and 100 with step 8 give 3 tenths, so x
    // moves 24 / 10 = 2 while y moves 8. Below one tenth the shorter axis stands still until the
    // longer has caught up. The divisor is the larger distance and cannot be 0, because equal
    // positions have returned above.
    if (ax < ay)
        stepX = ((ax * 10 / ay) * step) / 10;
    else
        stepY = ((ay * 10 / ax) * step) / 10;
    const int newX = ObjMoveStepLocal::Towards(x, targetX, stepX);
    const int newY = ObjMoveStepLocal::Towards(y, targetY, stepY);
    position->SetPosition(newX, newY);
    return newX == targetX && newY == targetY ? -1 : 0;
}

} // namespace Game
