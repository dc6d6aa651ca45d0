// The rules that fill a battle slot and the small accessors over the slots and sides.
#pragma once

#include "battle/rules/state/BattleSlot.h"

namespace GameWork {
class PlayerParam;
}

namespace Battle {

// Home place (x, z) of a slot on the stage floor.
struct HomePlace {
    int x;
    int z;
};
HomePlace GetSlotHomePlace(int slot);

// The model a slot's loader is to read: a player-character model of a class, or a monster model.
struct SlotModelRequest {
    bool playerModel = false;
    int type = 0;
};

// Fills slot 0-3 for a fighter from its records (in use, fighter, param, kind, player model) and
// returns the model its loader is to read. The fighter must name a record (players 0-3, enemies
// 4 and up).
SlotModelRequest FillBattleSlot(int slot, int fighter);

// The player record of a slot that holds a player character of this game, else null.
GameWork::PlayerParam* GetSlotPlayerParam(int slot);

// Who decides for fighter f (ControllerKind): drunk (status entry 28) is automatic; a fighter
// controlled by another (status entry 29) follows a human controller's own rule, at most four hops
// along a chain of humans, after which a chain still on a human gives kControlHuman.
int GetControllerKind(int fighter);
// Writes the controller kind of fighter into the slot and returns it.
int SetSlotControl(int slot, int fighter);

// The weapon type 0-7 that decides the attacking animation and effect of the slot's fighter.
int GetSlotAttackKind(int slot);
// Sets AttackEffectId for the fighter in the slot.
void SetAttackEffectId(int slot);
// The attack magic the side can cast and how many uses are left (the union magic when the partner
// has uses left too).
void GetSideAttackMagic(int side, int* magic, int* uses);

// The fighter's height and width in layout units, from the size class of its class row (with a
// player-character model) or its monster row.
int GetSlotModelHeight(int slot);
int GetSlotModelWidth(int slot);
// The size value of the slot's combatant (100-700 by the height class of its class or monster
// row): the camera's and the aftermath's reference size.
int GetSlotSize(int slot);
// out[0] = width / 200, out[1] = height / 200, each in steps of 1/4096.
void GetSlotModelSize(int slot, float out[2]);

} // namespace Battle
