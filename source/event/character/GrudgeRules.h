// The rules of the Cowardly Grudge (event 20): the targets of the timing game, a computer player's
// presses, hits and misses, the revenge level handed to the blamed player, the curse of each level,
// the revenge's resets and the gift of a player who spares it. Pure functions: every draw comes from
// the draw source handed in, in the order the scene makes it.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Event {

// Where the rules draw from: rand is CRandom::Rand, next is CRandom::Next(0x7FFFFFFF).
struct GrudgeDraws {
    std::function<std::uint32_t()> rand;
    std::function<std::uint32_t()> next;
};
// The game's generator.
GrudgeDraws GameGrudgeDraws();

// The bullying choices of the first window.
inline constexpr int kGrudgeLightRibbing = 0;
inline constexpr int kGrudgeSeriousTorment = 2;
inline constexpr int kGrudgeNoBullying = 3;

// The row of the timing game: 16 cells, each 24 cursor steps wide; a cell's kind is 0 empty, 1-4 a
// target, -1 done (hit or missed).
inline constexpr int kGrudgeCells = 16;
inline constexpr int kGrudgeCellSteps = 24;
inline constexpr std::int16_t kGrudgeCellDone = -1;
using GrudgeRow = std::array<std::int16_t, kGrudgeCells>;

// Targets to place for bullying choice 0-2: 4, 8 or 16.
int GrudgeWanted(int choice);
// Places the targets into empty cells, pass after pass over the row until GrudgeWanted(choice) are
// placed: an empty cell draws one Rand and, when it is divisible by 3 - choice, takes the next draw
// mod 5 as its kind (a kind of 0 leaves it empty). Returns the targets placed.
int PlaceGrudgeTargets(GrudgeRow& row, int choice, const GrudgeDraws& draws);

// The button a target needs: kind 1-4 → 16, 32, 64, 128; 0 for anything else.
std::uint32_t GrudgeButtonOf(int kind);
// A computer player's buttons on an open cell: one Rand; not divisible by 5 - com (at least 1):
// a random button 1 << (4 + next draw mod 4); divisible: the cell's own button, or on an empty
// cell the previous word unchanged.
std::uint32_t GrudgeCpuButtons(int com, int kind, std::uint32_t previous, const GrudgeDraws& draws);

enum class GrudgePress { None, Hit, Miss };
// The first pressed button in the order 64, 32, 128, 16 decides: its own target is a hit, any
// other cell (an empty one too) a miss; no button, nothing.
GrudgePress GrudgeTestPress(std::uint32_t buttons, int kind);

// The revenge level handed on: (hits >> choice) + 5 × choice.
int GrudgeLevel(int hits, int choice);
// The blamed player keeps the higher of its pending level and the new one.
void RaiseGrudgeLevel(GameWork::PlayerParam& blamed, int level);
// The players the acting one may blame: every other player, in player order.
std::vector<int> GrudgeBlameList(int acting, int players);
// The acting player's blame line by its character type 0-7 (1934-1941); another type speaks
// type 0's.
TextID GrudgeBlameLine(int type);

// A computer player's presets: question 0 (how to bully) Rand mod 4; question 1 (whom to blame)
// Rand mod the number of players to choose from.
int GrudgeCpuBullying(const GrudgeDraws& draws);
int GrudgeCpuBlameRow(int rows, const GrudgeDraws& draws);

// The status changes of the curses.
enum class GrudgeChange {
    Afraid,
    SpDown,
    MgDown,
    DfDownN,
    DfDownR,
    Paralysed,
    Possessed,
    Cursed,
    Sealed,
    AllDown,
    Footsore,
    Asleep,
    Poisoned,
};
// The changes of curse level 1-14, in order; none outside.
std::span<const GrudgeChange> GrudgeCurse(int level);
// One change on the status slots with its draw; returns its line, or 0 when nothing changed (a
// curse or possession already at 2 is left alone).
TextID ApplyGrudgeChange(GrudgeChange change, std::array<int, 32>& status, const GrudgeDraws& draws);
// After the revenge: `grudgeLv` back to 0, `grudge` up by 10.
void SettleGrudgeRevenge(GameWork::PlayerParam& player);

// The gift of a player who does not bully it: one Rand, odd: no gift.
bool GrudgeGivesGift(std::uint32_t draw);
// The gift's goods: one Rand, odd an item, even a field magic, from its column at the next draw
// mod 4.
inline constexpr std::array<int, 4> kGrudgeGiftItems{20, 24, 41, 43};
inline constexpr std::array<int, 4> kGrudgeGiftMagic{14, 24, 26, 41};
struct GrudgeGift {
    bool magic = false;
    int id = 0;
    bool operator==(const GrudgeGift&) const = default;
};
GrudgeGift DrawGrudgeGift(const GrudgeDraws& draws);

} // namespace Event
