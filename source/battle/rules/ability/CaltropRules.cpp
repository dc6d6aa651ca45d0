/*
 * Supplies the starting offset and the random launch velocity of a caltrop.
 */
#include "battle/rules/ability/CaltropRules.h"

#include "battle/rules/ClassTable.h"
#include "random/CRandom.h"

namespace Battle {

std::array<int, 2> CaltropThrowOffset(const GameWork::Param& user, bool human) {
    if (!human || user.type >= ClassTable.size()) return {0, 0};
    const ClassRow& row = ClassTable[user.type];
    return {int(row.forward), int(row.back)};
}

std::array<int, 3> DrawCaltropVelocity(bool startsRightOfCentre) {
    // Separate statements fix the draw order. The ranges are 45 to 60 for vx before the sign, -70
    // to -39 for vy and -16 to 15 for vz.
    int vx = int(CRandom::Rand() & 15u) + 45;
    if (startsRightOfCentre) vx = -vx;
    const int vy = int(CRandom::Rand() & 31u) - 70;
    const int vz = 15 - int(CRandom::Rand() & 31u);
    return {vx, vy, vz};
}

} // namespace Battle
