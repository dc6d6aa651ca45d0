#include "battle/state/DamageNumber.h"

namespace Battle {

namespace DamageNumberLocal {
DamageNumberRow g_row;
constexpr int kNothingToShow = -2;
} // namespace DamageNumberLocal

DamageNumberRow& DamageNumber() {
    return DamageNumberLocal::g_row;
}

void ShowDamageNumber(int slot, int value, int colour) {
    if (value == DamageNumberLocal::kNothingToShow) return;
    DamageNumberLocal::g_row = DamageNumberRow{};
    DamageNumberLocal::g_row.slot = slot;
    DamageNumberLocal::g_row.value = value;
    DamageNumberLocal::g_row.colour = colour;
    // The null presentation has nothing to animate: the number is over as soon as it is shown.
    DamageNumberLocal::g_row.active = 0;
}

bool IsDamageNumberShown() {
    return DamageNumberLocal::g_row.active != 0;
}

} // namespace Battle
