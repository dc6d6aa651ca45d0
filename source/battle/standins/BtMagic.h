// The battle's magic effect player. Stand-in of the magic effects until the battle magic lands:
// every step of an effect completes at once and leaves the hit phase that the step's program
// would write at its impact, so the direction scripts meet as they do with the real effects; the
// waits for the effects end at once; the four control records and the loader record exist so that
// the direction can keep, restore and end them. A program writes its impact from the per-frame
// update, after both scripts have been stepped; the stand-in keeps the phase until then
// (UpdateAll, or DeliverImpact at the start of the direction's next frame, whichever comes first).
#pragma once

#include "battle/standins/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Utility {
class Thread;
}

namespace Battle {

// Step kinds of BmMagicEntry.
enum MC : int {
    MC_CHARGE = 0,
    MC_BARRIER = 100,
    MC_MAGIC = 1000,
    MC_MAGIC_AT_ONCE = 1001,
    MC_DEFENCE_MAGIC = 1002,
    MC_UNION_CHARGE = 1003,
    MC_UNION_MAGIC = 1004,
    MC_NO_EFFECT = 1005,
    MC_HANDLED = 1006,
    MC_SPECIAL_WINDUP = 1007,
    MC_ABILITY = 1008,
    MC_SPECIAL_MISS = 1009,
    MC_WEAPON_SPECIAL = 1010,
};

class BtMagic {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // The one effect player, made on first use.
    static BtMagic& Instance();

    // One step of an effect for slot id with the action's value (-1: no effect).
    void BmMagicEntry(const Ptr& behaviour, int id, int kind, int arg);
    // Whether the effect has been played (the direction script's wait 8015).
    bool IsEffectPlayDone(const Ptr& behaviour);
    // Waits until the four control records are idle; true while that wait runs on the stack.
    bool BmWaitMagic(const Ptr& behaviour);
    // Ends every effect program; true when an ending still runs on the behaviour's stack.
    bool FinishAllControls(const Ptr& behaviour);
    // false: keeps the control records aside; true: puts the kept records back.
    void KeepControls(bool restore);
    // Closes the barrier: runs control record 2's ending when it is active.
    void RunPendingCallback(const Ptr& behaviour);
    // The per-frame update of the effects (second of an action's four frame callbacks).
    static void UpdateAll(std::shared_ptr<QXFramework::Behaviour> behaviour);
    void ReleaseAllEffects(const Ptr& behaviour, bool force);

    // The last loader an effect started; a new one replaces it without waiting.
    void RecordLoader(std::shared_ptr<Utility::Thread> thread) { m_loader = std::move(thread); }
    const std::shared_ptr<Utility::Thread>& Loader() const { return m_loader; }

    std::array<MGC_CNTRL, 4>& Controls() { return m_controls; }

    // Writes the hit phase of an impact that a step left for the frame's end; nothing when none.
    void DeliverImpact();

private:
    std::int32_t m_pendingPhase = -1;
    std::int32_t m_keptPhase = -1;
    std::shared_ptr<Utility::Thread> m_loader;
    std::array<MGC_CNTRL, 4> m_controls{};
    std::array<MGC_CNTRL, 4> m_kept{};
};

} // namespace Battle
