// The disabled-command masks of the two sides: which of the four commands (bit 1 << BT_C) a side
// cannot choose in the coming exchange, from its main fighter's statuses, the battle's
// no-surrender rule and what the fighter can cast. The command plates show them; the command
// selection and the computer's choice read BattleSide::disabledCommands.
#pragma once

namespace Battle {

inline constexpr int kAllCommandsDisabled = 15;

// True when no defending side may surrender in this battle: slots 0 and 1 are both players (kind
// 1) and either is class 8; or the stage is 10; or slot 1 is a monster of row 176.
bool IsSurrenderForbidden();

// The mask of side 0 or 1 from the statuses of its main fighter (slot side), by its defending
// byte. Draws one CRandom value only for a possessed (status entry 6) acting fighter that is not
// asleep, petrified, stopped or charmed. noSurrender: the result of IsSurrenderForbidden.
int StatusCommandMask(int side, bool noSurrender);

// The commands the side's plate contents take away: when acting, the magic (1) without attack
// magic or without a use left, the special skill (8) without a skill; when defending, the magic
// defence (1) without defence magic.
int PlateCommandMask(int side);

// Both sides' status masks, side 0 first: clears their forced-surrender flags and writes
// StatusCommandMask into BattleSide::disabledCommands. The command plates then add what their
// contents take away as they fill them (a command taken away there shows no cover).
void ComputeStatusCommandMasks();
// Both sides' whole masks: ComputeStatusCommandMasks, then PlateCommandMask of each side added. What
// the plates leave; tests call it to set the masks up.
void ComputeCommandMasks();

} // namespace Battle
