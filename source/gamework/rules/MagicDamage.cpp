/*
 * Small rules for one hit of a damage spell, worked out from their arguments alone except for
 * NitroGoesOff, which spends a random draw.
 */
#include "gamework/rules/MagicDamage.h"

#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork::MagicDamage {

int HitDamage(unsigned casterType, int formulaDamage, int targetHp) {
    // A target already at 1 HP takes 0 from a devil.
    return casterType == unsigned(kDevilType) ? targetHp - 1 : formulaDamage;
}

bool SurvivesFieldMagic(int rank) {
    return rank != 0 && rank != 1 && rank != 5;
}

TextID BossLine(int monsterRow) {
    switch (monsterRow) {
    case 168: return 2458;
    case 169: return 2543;
    case 170: return 2572;
    case 171: return 2534;
    case 172: return 2403;
    case 174: return 2535;
    case 178: return 2571;
    case kVillageTakerRow: return kVillageTakerLine;
    default: return 0;
    }
}

int NitroSlot(const PlayerParam& player) {
    // The stored item count is capped at the array's size, so an oversized count does not lead the
    // loop past the end.
    const std::size_t filled = std::min<std::size_t>(player.n_item, player.item.size());
    for (std::size_t slot = 0; slot < filled; ++slot)
        if (player.item[slot] == unsigned(kNitroglycerin)) return int(slot);
    return -1;
}

bool NitroGoesOff() {
    return CRandom::Rand() % 4u == 0;
}

} // namespace GameWork::MagicDamage
