#include "battle/magic/BtMagic.h"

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

// Stand-in of the player until its owner lands it: every step completes at once and leaves the hit
// phase its program would write at its impact; the waits end at once.

BtMagic& BtMagic::Instance() {
    static BtMagic instance;
    return instance;
}

BtMagic::~BtMagic() = default;

BtMagic::EffectSlot* BtMagic::AddEffect(int type, std::shared_ptr<QXFramework::Object> object,
                                        EffectSlot::Step update) {
    for (EffectSlot& slot : m_slots) {
        if (slot.used) continue;
        slot = EffectSlot{};
        slot.used = 1;
        slot.type = type;
        slot.object = std::move(object);
        slot.update = update;
        return &slot;
    }
    return nullptr;
}

MGC_CNTRL* BtMagic::StartControl(const Ptr& behaviour, int n, int side, int value, int index,
                                 MGC_CNTRL::Function init, MGC_CNTRL::Function update,
                                 MGC_CNTRL::Function script) {
    MGC_CNTRL& control = m_controls[std::size_t(n & 3)];
    control = MGC_CNTRL{};
    control.active = 1;
    control.side = side;
    control.otherSide = ~side & 1;
    control.value = value;
    control.index = index;
    control.update = update;
    control.script = script;
    if (init) init(behaviour, &control);
    return &control;
}

void BtMagic::ResetEffects(const Ptr& behaviour) {
    ReleaseAllEffects(behaviour, true);
    m_slots = {};
    m_controls = {};
}

bool BtMagic::LoaderRunning() { return false; }

void StartMagicLoader(int) {}

int StartSpecialLoader(int) { return 0; }

void BtMagic::BmMagicEntry(const Ptr&, int, int kind, int) {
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
    m_pendingPhase = -1;
}

bool BtMagic::IsEffectPlayDone(const Ptr&) { return true; }

bool BtMagic::BmWaitMagic(const Ptr&) { return false; }

bool BtMagic::FinishAllControls(const Ptr& behaviour) {
    SetBattleSpeed(kBattleSpeed);
    m_pendingPhase = -1;
    for (MGC_CNTRL& control : m_controls) {
        if (!control.active) continue;
        control.active = 0;
        if (control.script) control.script(behaviour, &control);
    }
    ReleaseAllEffects(behaviour, false);
    return false;
}

void BtMagic::KeepControls(bool restore) {
    if (restore) {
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
    barrier.active = 0;
}

void BtMagic::UpdateAll(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    Instance().DeliverImpact();
    for (MGC_CNTRL& control : Instance().m_controls)
        if (control.active && control.update) control.update(behaviour, &control);
}

void BtMagic::ReleaseAllEffects(const Ptr&, bool) {}

} // namespace Battle
