// The effect rows that the direction's loaders and hit handlers read: the defence magics (with
// their kind) and the weapon specials. Stand-in rows until the battle magic lands: the loads read
// nothing and the programs do nothing.
#pragma once

#include "battle/standins/MGC_CNTRL.h"

#include <array>
#include <cstdint>

namespace Battle {

// One row: Init, Update, Script, the resource load (run on a loader thread) and the texts of its
// name and description.
struct EffectEntry {
    MGC_CNTRL::Function init = nullptr;
    MGC_CNTRL::Function update = nullptr;
    MGC_CNTRL::Function script = nullptr;
    void (*loadResource)() = nullptr;
    std::int32_t name = 0;
    std::int32_t description = 0;
};

// Defence-magic rows lead with their kind: 0 none, 1 an effect, 2 the special one (Bounce).
inline constexpr int kDefenceEffectRows = 16;
inline constexpr int kExtraEffectRows = 3;
std::int64_t DefenceEffectKind(int defenceMagic);
// The row of a defence magic, null outside the table.
const EffectEntry* DefenceEffectRow(int defenceMagic);
// The row of a weapon special (effect code - 3), null outside the table.
const EffectEntry* ExtraEffectRow(int special);

} // namespace Battle
