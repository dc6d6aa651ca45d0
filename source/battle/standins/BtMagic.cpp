/*
 * Turns the steps of a magic effect into hit phases for the direction. BmMagicEntry leaves a phase
 * pending, and DeliverImpact later writes it to Direction.hitPhase, from UpdateAll or from a
 * direct call. Ending the controls drops a phase that is still pending, and KeepControls saves and
 * restores it along with the control records.
 */
#include "battle/standins/BtMagic.h"

#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/DirectionState.h"
#include "kernel/thread/Thread.h"

namespace Battle {

namespace {

// The hit phase each step's program writes at its impact; -1 for steps that strike nothing.
int ImpactPhase(int kind) {
    switch (kind) {
    case MC_MAGIC:
    case MC_MAGIC_AT_ONCE:
    case MC_UNION_MAGIC:
    case MC_NO_EFFECT: return 3;
    case MC_WEAPON_SPECIAL: return 2;
    case MC_ABILITY:
    case MC_DEFENCE_MAGIC:
    case MC_SPECIAL_MISS: return 4;
    case MC_HANDLED: return 8;
    default: return -1;
    }
}

} // namespace

BtMagic& BtMagic::Instance() {
    static BtMagic instance;
    return instance;
}

void BtMagic::BmMagicEntry(const Ptr&, int, int kind, int) {
    // MC_MAGIC leaves 3 pending while Direction.hitPhase stays as it was; MC_CHARGE gives -1 and
    // leaves an earlier pending phase alone. A second striking step before delivery replaces the
    // first.
    const int phase = ImpactPhase(kind);
    // The step that ends a charge as an already handled blow writes its phase itself; the
    // programs write theirs at their impact.
    if (kind == MC_HANDLED)
        Direction.hitPhase = phase;
    else if (phase >= 0)
        m_pendingPhase = phase;
}

void BtMagic::DeliverImpact() {
    if (m_pendingPhase < 0) return;
    Direction.hitPhase = m_pendingPhase;
    // Emptied after the write so that a second delivery does not set the same phase again.
    m_pendingPhase = -1;
}

bool BtMagic::IsEffectPlayDone(const Ptr&) { return true; }

bool BtMagic::BmWaitMagic(const Ptr&) { return false; }

bool BtMagic::FinishAllControls(const Ptr& behaviour) {
    SetBattleSpeed(kBattleSpeed);
    m_pendingPhase = -1;
    for (MGC_CNTRL& control : m_controls) {
        if (!control.active) continue;
        // Marked idle before its ending script runs, so the script finds its own record inactive.
        control.active = 0;
        if (control.script) control.script(behaviour, &control);
    }
    ReleaseAllEffects(behaviour, false);
    return false;
}

void BtMagic::KeepControls(bool restore) {
    if (restore) {
        // The kept copy survives a restore, so the same state can be put back more than once. The
        // loader is not part of it.
        m_controls = m_kept;
        m_pendingPhase = m_keptPhase;
    } else {
        m_kept = m_controls;
        m_keptPhase = m_pendingPhase;
    }
}

void BtMagic::RunPendingCallback(const Ptr& behaviour) {
    MGC_CNTRL& barrier = m_controls[2];
    if (!barrier.active) return;
    if (barrier.script) barrier.script(behaviour, &barrier);
    // Cleared only after the ending script, which therefore still sees the barrier as active,
    // unlike in FinishAllControls.
    barrier.active = 0;
}

void BtMagic::UpdateAll(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    // The impact is delivered before the controls update, so their update functions already see
    // the new hit phase.
    Instance().DeliverImpact();
    for (MGC_CNTRL& control : Instance().m_controls)
        if (control.active && control.update) control.update(behaviour, &control);
}

void BtMagic::ReleaseAllEffects(const Ptr&, bool) {}

} // namespace Battle
