// The command choice of a side that no human chooses for: computer players, monsters and fighters
// under another's control. A mask first disables the commands that would be useless now; then a
// reasoned choice over the damage estimates and the statuses decides, or, where it has no opinion
// (or a monster's rank does not let it reason this time), a weighted pick from the weight tables.
//
// Every decision draws from the shared CRandom only, in a fixed order (the estimates' own draws
// included), so every machine of an online game makes the same choice. Commands are BT_C values;
// a mask has bit (1 << command) set for each command that must not be chosen.
#pragma once

#include "battle/rules/choice/CpuChoiceTables.h"
#include "battle/rules/state/BT_C.h"

namespace Battle {

// The command for side 0 or 1 (acting or defending as the side record says) from the battle state:
// BT_C_NOTHING when no command is possible, or when either main slot has no fighter. A defending
// side decided by a human or a drunk controller while its fighter is sober gets the weighted pick of
// its own defence row, so the result is never BT_C_NOT_CHOSEN.
BT_C BtCpuCommand(int side);

// The helpers below take the slots s and o (0 and 1, either way round), both holding a fighter.
//
// The side's disabled-command mask plus the commands that would be useless, for the acting side s
// against the defending side o, and for the defending side s against the acting side o.
int BtCpuOffenceMask(int mask, int s, int o);
int BtCpuDefenceMask(int mask, int s, int o);

// The reasoned choice: a command 0-3, or BT_C_NOTHING (4) for no opinion.
int BtCpuOffenceChoice(int s, int o, int mask);
int BtCpuDefenceChoice(int s, int o, int mask);
// Whether the special skill of slot s is worth using against slot o now.
bool BtCpuSkillWorthUsing(int s, int o);

// One byte is drawn and picks the first command whose threshold is at least the byte; a disabled
// pick becomes a uniform pick among the enabled commands (one more draw), 4 when none is enabled.
int BtCpuWeightedPick(const CpuWeightRow& row, int mask);

} // namespace Battle
