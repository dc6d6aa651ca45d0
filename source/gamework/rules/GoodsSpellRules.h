// The rules of the spells on goods: which possession Purse Cutter destroys, which base stat Vacuum
// drains, what Mix-up shuffles and the symbols that fly off each player, and what Samaritan cures.
// Every draw comes from `draw` (CRandom::Rand in the game) in the order the spell makes it, so
// every machine of an online game draws the same numbers.
//
// The swaps that move the goods among the players the shuffle reached are in GoodsSwaps.h.
#pragma once

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace GameWork::GoodsSpellRules {

using Draw = std::function<std::uint32_t()>;
// CRandom::Rand.
std::uint32_t GameDraw();

// ---- Purse Cutter ----
struct PurseCut {
    bool magic = false; // false an item slot, true a field-magic slot
    unsigned slot = 0;
};
// The slot that Purse Cutter empties: Rand() % 2 chooses items (0) or field magic (1), drawn again
// while the chosen kind is empty; then Rand() % count picks among the filled slots. No draw and no
// slot when the target holds nothing. Nothing is changed here.
std::optional<PurseCut> PickPurseCut(const PlayerParam& target, const Draw& draw = GameDraw);

// ---- Vacuum ----
enum class Stat : int { kAttack, kDefence, kMagic, kSpeed, kStamina };
inline constexpr int kStatCount = 5;
// One Rand() % 5.
Stat DrawVacuumStat(const Draw& draw = GameDraw);
// The field of a player that holds the stat: b_atk, b_def, b_mgc, b_spd or b_phy.
int& StatField(PlayerParam& player, Stat stat);
// Moves one point of the stat from target to caster when the target has 2 or more; false (and no
// change) otherwise.
bool DrainStat(PlayerParam& caster, PlayerParam& target, Stat stat);

// ---- Mix-up and Soul Shuffle ----
enum ShuffleMode : int { kShuffleMoney = 0, kShuffleGoods = 1, kShuffleEquipment = 2, kShuffleAll = 3 };
inline constexpr int kSoulShuffle = 45;
// One Rand() % 8: 0-3 money, 4-6 items and field magic, 7 equipment; Soul Shuffle draws it too and
// shuffles everything.
int DrawShuffleMode(int magic, const Draw& draw = GameDraw);
// The goods icons that fly off a player in a mode, in the order they are listed: five money
// symbols; the items (a debit card shows its owner's mark) and the field magic in slot order; the
// weapon, armour, shield, attack and defence magic that are worn. The flight takes them from the
// back of the list.
std::vector<int> ShuffleSymbols(int player, int mode);

// ---- Samaritan ----
// Clears Sleep, Fear, Footsore, Paralysis, Seal, Poison, the lowered stats and Drunk; Curse and
// Possess only at 1; fills the HP. Everything else stays and the battle values are not recomputed.
void Cure(Param& target);

} // namespace GameWork::GoodsSpellRules
