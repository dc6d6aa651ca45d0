// The rating of one forecast damage value against the defender's current HP.
#pragma once

#include "battle/rules/state/PL_ODER.h"

namespace Battle {

// The column of BnxRatingTable for damage d against hp h, the first rule that holds: the context's
// caster side is its hit slot (the blow turned back, 5); d <= 0 (4); h - d <= 0 (0); h - 2d <= 0
// (1); h - 3d <= 0 (2); else 3.
int BnxRateColumn(const PL_ODER& context, int damage, int hp);

// The rating text of that column in rating row 0 or 1, in the current language.
const char* BnxRateDamage(const PL_ODER& context, int damage, int hp, int row);

} // namespace Battle
