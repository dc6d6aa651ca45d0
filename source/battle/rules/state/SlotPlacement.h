// Where each slot's model stands on the stage: x and z in layout units and the turn about the
// vertical axis (the height comes from the slot's base height). The fighters face each other
// across the stage; partners stand further back and to the side.
#pragma once

#include <array>

namespace Battle {

struct SlotPlace {
    int x;
    int z;
    int yRotation; // degrees
};

inline constexpr std::array<SlotPlace, 4> SlotPlacement{{
    {-600, 0, -90}, // slot 0, side 0
    {600, 0, 90},   // slot 1, side 1
    {-1000, 300, -90}, // slot 2, side 0's partner
    {1000, 300, 90},   // slot 3, side 1's partner
}};

} // namespace Battle
