/*
 * Gives callers plain functions for starting the sequences, so they need not know the coroutine
 * classes. Each one goes through a single template that builds the coroutine and calls it on the
 * behaviour's stack.
 */
#include "battle/influence/Influences.h"

#include "battle/influence/CoAtkMgcInflnc.h"
#include "battle/influence/CoDeadDirection.h"
#include "battle/influence/CoDeadMonster.h"
#include "battle/influence/CoNitroCheck.h"
#include "battle/influence/CoRstrtnDirection.h"
#include "battle/influence/CoSetEtcInfluence.h"
#include "battle/influence/CoSetMgcInfluence.h"
#include "game/script/GameBehaviour.h"

namespace Battle::Influence {

namespace InfluencesLocal {

// Arguments are taken by value, so the sequence does not depend on the caller's local variables. A
// pointer is copied only as a pointer, and what it points to must outlive the sequence.
template <class C, class... Args> bool Call(const Ptr& behaviour, Args... args) {
    return behaviour->GetCoroutines().Call(Game::GameBehaviour::MakeCo<C>(args...), behaviour);
}

} // namespace InfluencesLocal

bool SetMgcInfluence(const Ptr& behaviour, int casterSlot, int targetSlot, BT_C targetCommand, int damage) {
    return InfluencesLocal::Call<CoSetMgcInfluence>(behaviour, casterSlot, targetSlot, targetCommand, damage);
}

// CoSetMgcInfluence also calls this from inside its own run, which nests one sequence above
// another.
bool AtkMgcInflnc(const Ptr& behaviour, int casterSlot, int targetSlot, int attackMagic, int damage) {
    return InfluencesLocal::Call<CoAtkMgcInflnc>(behaviour, casterSlot, targetSlot, attackMagic, damage);
}

// The sequence keeps action and reads it again after each wait, so the order must stay valid until
// it ends.
bool SetEtcInfluence(const Ptr& behaviour, PL_ODER* action, int damage, BT_C actingCommand) {
    return InfluencesLocal::Call<CoSetEtcInfluence>(behaviour, action, damage, actingCommand);
}

bool NitroCheck(const Ptr& behaviour, BT_C attackerCommand, int defenderSlot, int attackerSlot, int damage) {
    return InfluencesLocal::Call<CoNitroCheck>(behaviour, attackerCommand, defenderSlot, attackerSlot, damage);
}

// The result is dropped, so the caller is not told whether the sequence still runs.
void RstrtnDirection(const Ptr& behaviour, int slot, int restoreCode) {
    InfluencesLocal::Call<CoRstrtnDirection>(behaviour, slot, restoreCode);
}

bool DeadDirection(const Ptr& behaviour, int slot) { return InfluencesLocal::Call<CoDeadDirection>(behaviour, slot); }

void DeadMonster(const Ptr& behaviour, int slot) { InfluencesLocal::Call<CoDeadMonster>(behaviour, slot); }

} // namespace Battle::Influence
