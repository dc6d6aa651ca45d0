// The battle forecast of one direction: how four kinds of attack of one side would fare against the
// other side's current values at their next meeting.
#pragma once

namespace Battle {

// Rating texts of BnxRatingTable, looked up in the current language.
struct BnxForecast {
    const char* attack = nullptr;
    const char* finisher = nullptr;
    // The side's attack magic against a defender that defends without magic.
    const char* magic = nullptr;
    // The same against the defender's defence magic (Bounce turns it back on the caster).
    const char* magicVsDefence = nullptr;
};

// Fills forecast for side a (0 or 1) attacking side b with rating row `row`, through the battle's
// damage rules, which draw from CRandom as they do in the battle: the attack, the finisher (no draw
// against a `hard` defender), the magic, then the magic against the defence magic. The defender's HP
// is read once before any rule runs. No record changes.
void BnxCalcForecast(BnxForecast& forecast, int a, int b, int row);

} // namespace Battle
