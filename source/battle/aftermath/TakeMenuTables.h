// The fixed tables of the take menus after a battle between players: the menu texts of the defeat
// and surrender menus, the help line of each row, and the status ailments the surrender menu can
// inflict.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace Battle {

// The defeat menu: items, magic, money, discard, treasure, villages, equipment, name.
inline constexpr int kDeadTakeOptions = 8;
inline constexpr std::array<TextID, kDeadTakeOptions> DeadTakeMenuTexts = {431, 432, 433, 434, 435, 436, 437, 438};
// The help line per defeat-menu row; rows 2, 4, 5 and 6 are worked out by the help callback from
// what the loser has (their entries here are not used).
inline constexpr std::array<TextID, kDeadTakeOptions> DeadTakeHelpTable = {422, 423, 424, 425, 426, 427, 428, 430};

// The surrender menu: one item, one field magic, half the money, a status ailment, foist an item.
inline constexpr int kSrrndrTakeOptions = 5;
inline constexpr std::array<TextID, kSrrndrTakeOptions> SrrndrTakeMenuTexts = {608, 609, 610, 611, 612};
inline constexpr std::array<TextID, kSrrndrTakeOptions> SrrndrTakeHelpTable = {603, 604, 605, 606, 607};

// The status ailment of the surrender menu's status option, by a game random number & 7: the
// status entries that Game::GameBehaviour::PlSetStatus puts on the loser.
inline constexpr std::array<int, 8> SurrenderStatusTable = {8, 24, 5, 6, 2, 3, 7, 22};

// Texts of the menus and their questions.
namespace TakeText {
inline constexpr TextID kChooseTarget = 444;
inline constexpr TextID kNothingToSteal = 445;
inline constexpr TextID kStealVillage = 446;
inline constexpr TextID kStealNothing = 447;
inline constexpr TextID kNothingToFoist = 448;
inline constexpr TextID kStealAmount = 440;
inline constexpr TextID kDiscardAll = 452;
inline constexpr TextID kStealTreasure = 453;
inline constexpr TextID kInflictStatus = 613;
inline constexpr TextID kHelpMoney = 424;
inline constexpr TextID kHelpTreasure = 426;
inline constexpr TextID kHelpVillage = 427;
inline constexpr TextID kHelpOneArms = 428;
inline constexpr TextID kHelpAllArms = 429;
inline constexpr TextID kHelpDarkling = 467;
inline constexpr TextID kHelpHalfMoney = 605;
// Village names are 4547 + village, their class names 4544 + the village's level.
inline constexpr TextID kVillageNames = 4547;
inline constexpr TextID kVillageClasses = 4544;
} // namespace TakeText

} // namespace Battle
