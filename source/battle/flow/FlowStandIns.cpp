// Thin rules in place of the action rules and the influences until they are merged: no weapon
// effects, a surrender that always succeeds, plain damage without draws, and influences that change
// nothing.
#include "battle/flow/FlowStandIns.h"

#include "battle/standins/CoDirection.h"
#include "foundation/records/Param.h"

#include <algorithm>

namespace Battle {

namespace {

// The slot must hold a fighter: param is dereferenced without a test.
const GameWork::Param& SlotParam(int slot) { return *State().slots[slot].param; }

int Clamp(int damage) { return std::clamp(damage, 0, 9999); }

// Response 2 applies the full defence, any other response half of it. Attack 50 against defence 21
// gives 29 for response 2, otherwise 50 - 10 = 40; a negative result becomes 0.
int AttackDamage(int attacker, int defender, BT_C response) {
    const int at = int(SlotParam(attacker).atk);
    const int df = int(SlotParam(defender).def);
    return Clamp(response == 2 ? at - df : at - df / 2);
}

} // namespace

void WeaponEffects(int, int) {}

bool ComSurrender(int, int otherSide) { return State().sides[otherSide].command == 3; }

Resolution ResolveCommand(PL_ODER& action) {
    const int acting = action.actingSide;
    const int other = action.otherSide;
    const BT_C response = State().sides[other].command;
    switch (State().sides[acting].command) {
    case 0:
        return {Clamp(int(SlotParam(acting).mgc)), false};
    case 1:
        // Command 1 met by command 1 turns the blow round. The slots are swapped in the action
        // itself, so CoBtAnimDirection then tests the acting side for 0 HP and skips the partner's
        // follow-up.
        if (response == 1) {
            action.attackerSlot = other;
            action.defenderSlot = acting;
            return {AttackDamage(other, acting, BT_C_NOTHING), false};
        }
        // The doubled value is clamped again: 40 gives 80, but 6000 would give 12000 and is held
        // at 9999.
        return {Clamp(2 * AttackDamage(acting, other, response)), false};
    case 2:
        return {AttackDamage(acting, other, response), false};
    case 3:
        // Lies outside the 0 to 9999 that Clamp yields, so it cannot be mistaken for a computed
        // damage.
        return {-2, false};
    default:
        return {0, false};
    }
}

int ResolveFollowUp(PL_ODER& action) {
    // The caller has already moved attackerSlot to the partner, while the response is still looked
    // up by side, not by slot.
    return AttackDamage(action.attackerSlot, action.defenderSlot, State().sides[action.otherSide].command);
}

bool CoDirection::SetMgcInfluence(const Ptr&, int, int, BT_C, int) { return false; }
bool CoDirection::AtkMgcInflnc(const Ptr&, int, int, int, int) { return false; }
bool CoDirection::SetEtcInfluence(const Ptr&, PL_ODER*, int, BT_C) { return false; }
bool CoDirection::NitroCheck(const Ptr&, BT_C, int, int, int) { return false; }
void CoDirection::RstrtnDirection(const Ptr&, int, int) {}
bool CoDirection::DeadDirection(const Ptr&, int) { return false; }
void CoDirection::DeadMonster(const Ptr&, int) {}

} // namespace Battle
