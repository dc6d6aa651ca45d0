// The board's effect step: the scenes that shake the board or scatter debris set the effect words
// below and install Game::BoardEffectStep as draw hook 0; each drawn frame the step reads the words
// and shakes the board, releases sprites, moves them, lets them fall or draws a wall of lines.
// Decoration only: it draws from the C runtime's rand, never from the game's generator.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Game {

// Word A: 1 shake, 4 release sprites towards the screen edges, 6 release sprites near the centre.
// Word B: 1 sprites fall, 2 released edge sprites move to their targets, 3 the line wall.
extern std::array<int, 2> BoardEffectMode;
// The shake's strength (A = 1), the sprite list entry of the edge sprites (A = 4), a counter the
// step raises (A = 6, B = 1, B = 3).
extern int BoardEffectParam;
// The frame counter of the shake.
extern int BoardEffectTimer;
constexpr int kBoardEffectSlots = 30;
// Per edge sprite (script ids 351-380): -1 free, 0 on its way to its target.
extern std::array<int, kBoardEffectSlots> BoardEffectSlots;
// The edge sprites' targets: x in row 0, y in row 1.
extern std::array<std::array<int, kBoardEffectSlots>, 2> BoardEffectTargets;
constexpr int kBoardEffectLineCount = 300;
extern std::array<QXFramework::Behaviour::GLINE, kBoardEffectLineCount> BoardEffectLines;

// The board shake's move in each frame of its six-frame cycle, in units of (strength >> 3,
// strength >> 4): the cycle adds up to nothing, so the board is back in place after every cycle.
// The field spells' shake moves the same way.
inline constexpr std::array<int, 6> kBoardShakeX = {-1, 0, 1, 1, 0, -1};
inline constexpr std::array<int, 6> kBoardShakeY = {-1, 2, -1, -1, 2, -1};

// One frame of the effects on the owner's objects (draw hook 0).
void BoardEffectStep(const QXFramework::Behaviour::Ptr& owner);

} // namespace Game
