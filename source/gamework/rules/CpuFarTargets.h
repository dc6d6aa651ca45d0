// The far targets of a computer player's waypoint search: the inn, bank, church and shops of each
// continent of the main board, and the castle. The map validator checks them on the generated
// main board.
#pragma once

#include <array>

namespace GameWork {

// The far targets on the main board (map 0), by continent 0-8 (the shops by shop number 0-8);
// {-1, -1}: none (continent 0 has no church).
struct CpuSquare {
    int x;
    int y;
};
using CpuFarRow = std::array<CpuSquare, 9>;
inline constexpr CpuFarRow CpuFarInns{
    {{57, 63}, {31, 43}, {42, 82}, {89, 66}, {60, 18}, {14, 21}, {119, 13}, {120, 73}, {72, 108}}};
inline constexpr CpuFarRow CpuFarBanks{
    {{67, 53}, {35, 61}, {75, 85}, {87, 58}, {75, 26}, {10, 51}, {116, 19}, {111, 118}, {42, 107}}};
inline constexpr CpuFarRow CpuFarChurches{
    {{-1, -1}, {32, 46}, {55, 84}, {94, 51}, {50, 24}, {12, 41}, {108, 23}, {107, 85}, {54, 110}}};
inline constexpr CpuFarRow CpuFarArmsShops{
    {{57, 74}, {35, 43}, {63, 91}, {81, 45}, {56, 24}, {21, 27}, {113, 30}, {110, 71}, {55, 101}}};
inline constexpr CpuFarRow CpuFarMagicShops{
    {{53, 56}, {47, 41}, {38, 89}, {94, 77}, {47, 21}, {7, 27}, {113, 13}, {116, 102}, {35, 101}}};
inline constexpr CpuFarRow CpuFarItemShops{
    {{74, 60}, {35, 49}, {87, 85}, {84, 41}, {85, 11}, {19, 15}, {99, 26}, {113, 58}, {38, 104}}};
inline constexpr CpuSquare CpuFarCastle{66, 60};

} // namespace GameWork
