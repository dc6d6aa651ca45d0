// Per slot: the model kind its model object is made with and the first of its three entries in the
// battle animation table.
#pragma once

#include <array>

namespace Battle {

struct SlotModelKind {
    int modelKind;
    int firstAnimationEntry;
};

inline constexpr std::array<SlotModelKind, 4> SlotModelTable{{{0, 0}, {4, 6}, {2, 3}, {6, 9}}};

} // namespace Battle
