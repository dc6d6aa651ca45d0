#include "battle/state/DamageNumber.h"

namespace Battle {

namespace {
DamageNumberRow g_row;
constexpr int kNothingToShow = -2;
} // namespace

DamageNumberRow& DamageNumber() {
    return g_row;
}

void ShowDamageNumber(int slot, int value, int colour) {
    if (value == kNothingToShow) return;
    g_row = DamageNumberRow{};
    g_row.slot = slot;
    g_row.value = value;
    g_row.colour = colour;
    // The null presentation has nothing to animate: the number is over as soon as it is shown.
    g_row.active = 0;
}

bool IsDamageNumberShown() {
    return g_row.active != 0;
}

} // namespace Battle
