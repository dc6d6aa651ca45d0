// What each field magic does when it is cast: the kind of its effect (0 magma, 1 ice, 2 quake,
// 3 a status, 6 volt, 7 bombs, 17 the Spite 'Em group, ...) and the kind's parameter (the base
// power of a damage spell, the status a status spell sets, the variant of a group).
#pragma once

#include <array>

namespace GameWork {

struct MagicEffect {
    int kind;
    int param;
};

// Indexed by field-magic id 0-48; row 0 is the empty entry.
extern const std::array<MagicEffect, 49> MagicEffectTable;

} // namespace GameWork
