// The floating number over a combatant that shows the damage or a miss. The battle has one row;
// the per-frame update of the action (UpdateDamageNumber) puts it in the scene and runs its grow,
// hold, rise and fade.
#pragma once

#include <cstdint>
#include <memory>

namespace QXFramework {
class PolyObject;
}

namespace Battle {

struct DamageNumberRow {
    std::int32_t active = 0;
    // -1 for a new number.
    std::int32_t phase = 0;
    std::int32_t rise = 0;
    std::int32_t wait = 0;
    std::shared_ptr<QXFramework::PolyObject> object;
    std::int32_t slot = 0;
    std::int32_t alpha = 0;
    // The value last shown (0-9999 a number, negative a miss) and its colour index.
    std::int32_t value = 0;
    std::int32_t colour = 0;
};

DamageNumberRow& DamageNumber();

// Shows value in colour index 0-2 over the slot's model, or the miss mark for a negative value
// other than -2; -2 shows nothing.
// The number stays shown (IsDamageNumberShown) until its fade has ended.
void ShowDamageNumber(int slot, int value, int colour);
bool IsDamageNumberShown();
// How many times a damage number has been drawn since the program started, on either device: a
// battle that showed a number adds at least one per frame it was on the screen.
int DamageNumberDraws();
// How many numbers (or miss marks) have been shown since the program started.
int DamageNumbersShown();

} // namespace Battle
