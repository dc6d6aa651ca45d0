// The battle's magic effect player. It plays the scene of every attack magic, ability, defence
// magic, union magic and weapon special: a pool of 160 short-lived effect pieces (each a display
// object with a per-frame step), four control records that each run one effect program (0 the
// caster's charge or wind-up, 1 the magic, ability or weapon special, 2 the defender's barrier, 3
// the defence magic), and the loader thread that reads an effect's files in the background. The
// direction script drives it step by step through BmMagicEntry; the per-frame update runs as the
// second of an exchange's frame callbacks. The programs are the rows of the four effect tables
// (battle/effects/EffectTables.h) and the player's own programs below.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Utility {
class Thread;
}
namespace QXFramework {
class Object;
class S3DObject;
} // namespace QXFramework

namespace Battle {

struct TaWork;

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

// Effect piece kinds (the type of an effect slot). Smoke, fade-colour models, faded models,
// particles and fading sprites hold the direction up until they are gone; the others do not.
enum EffectType : std::int32_t {
    kEffectPlain = 0,
    kEffectTarget = 1,
    kEffectSmoke = 2,
    kEffectAbsorb = 3,
    kEffectAbsorbParticle = 4,
    kEffectFadeColour = 5,
    kEffectFaded = 6,
    kEffectParticle = 7,
    kEffectFadingSprite = 8,
};

inline constexpr int kEffectSlots = 160;
inline constexpr int kAbsorbListSize = 16;

class BtMagic {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;

    // One pooled effect piece.
    struct EffectSlot {
        using Step = void (*)(std::shared_ptr<QXFramework::Behaviour>, EffectSlot*);

        std::uint8_t used = 0;
        std::int32_t type = kEffectPlain;
        // Called once a frame while the slot is used; null: the slot only holds its object.
        Step update = nullptr;
        std::shared_ptr<QXFramework::Object> object;
        // The piece's own record (MGC_PRTCL, MGC_ABS, MGC_SMOKE, ... or a caller's), may be empty.
        std::shared_ptr<void> record;
    };
    using AbsorbList = std::array<EffectSlot*, kAbsorbListSize>;

    // The barrier's model and the work that fades it.
    struct BarrierRecord {
        std::shared_ptr<QXFramework::S3DObject> object;
        TaWork* fade = nullptr;
    };

    // The one effect player, made on first use and destroyed by the finaliser list at shutdown.
    static BtMagic& Instance();

    // The lowest free effect slot, emptied and filled with type, object and step; null when all
    // 160 are taken (the object is then not kept).
    EffectSlot* AddEffect(int type, std::shared_ptr<QXFramework::Object> object, EffectSlot::Step update);
    // Overwrites control record n (0-3) and calls init (when not null) on it; returns the record.
    MGC_CNTRL* StartControl(const Ptr& behaviour, int n, int side, int value, int index, MGC_CNTRL::Function init,
                            MGC_CNTRL::Function update, MGC_CNTRL::Function script);

    // One step of an effect for slot id with the action's value (-1: no effect); runs as a
    // coroutine on the behaviour and returns at once.
    void BmMagicEntry(const Ptr& behaviour, int id, int kind, int arg);
    // Whether the effect has been played (the direction script's wait 8015).
    bool IsEffectPlayDone(const Ptr& behaviour);
    // Starts the wait until the four control records are idle (at least one frame); true while
    // that wait runs on the behaviour's stack.
    bool BmWaitMagic(const Ptr& behaviour);
    // Ends every effect program; true when a finished ability pushed a closing coroutine that
    // still runs on the behaviour's stack.
    bool FinishAllControls(const Ptr& behaviour);
    // false: keeps the control records and the barrier aside; true: puts the kept ones back.
    void KeepControls(bool restore);
    // Closes the barrier: runs control record 2's ending when it is active.
    void RunPendingCallback(const Ptr& behaviour);
    // The per-frame update of the effects (second of an action's four frame callbacks).
    static void UpdateAll(std::shared_ptr<QXFramework::Behaviour> behaviour);
    // Frees every used effect slot, taking its object down by the slot's type.
    void ReleaseAllEffects(const Ptr& behaviour, bool force);
    // ReleaseAllEffects with force, then all slots empty and the four control records zeroed.
    void ResetEffects(const Ptr& behaviour);

    // The last loader an effect started. A new loader waits until the recorded one has ended.
    void RecordLoader(std::shared_ptr<Utility::Thread> thread) { m_loader = std::move(thread); }
    const std::shared_ptr<Utility::Thread>& Loader() const { return m_loader; }
    // Whether the recorded loader still runs; drops the record once it has ended.
    bool LoaderRunning();

    std::array<MGC_CNTRL, 4>& Controls() { return m_controls; }
    std::array<EffectSlot, kEffectSlots>& Slots() { return m_slots; }
    int& ChargeCountdown() { return m_chargeCountdown; }
    AbsorbList& CasterAbsorb() { return m_casterAbsorb; }
    AbsorbList& PartnerAbsorb() { return m_partnerAbsorb; }
    std::shared_ptr<QXFramework::S3DObject>& SpecialModel() { return m_specialModel; }
    BarrierRecord& Barrier() { return m_barrier; }
    std::shared_ptr<QXFramework::S3DObject>& SecondBarrier() { return m_secondBarrier; }
    std::shared_ptr<QXFramework::S3DObject>& MirrorA() { return m_mirrorA; }
    std::shared_ptr<QXFramework::S3DObject>& MirrorB() { return m_mirrorB; }

    // The player's own programs (control-record signature).
    static void ChargeInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ChargeUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ChargeEnd(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UnionChargeInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UnionChargeUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void MC_UnionMgcPrprtn(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SpecialInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SpecialUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SpecialScript(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void BarrierInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void BarrierUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void BarrierEnd(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void NoEffectInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void NoEffectUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SpecialMissInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SpecialMissUpdate(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void MirrorInit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void MS_Mirror(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Takes the barrier down (show false) or puts it up around slot; only while record 2 is active.
    static void ShowBarrier(std::shared_ptr<QXFramework::Behaviour> behaviour, bool show, int slot);

    ~BtMagic();

private:
    BtMagic() = default;

    std::shared_ptr<Utility::Thread> m_loader;
    std::array<EffectSlot, kEffectSlots> m_slots{};
    std::shared_ptr<QXFramework::S3DObject> m_specialModel;
    std::array<MGC_CNTRL, 4> m_controls{};
    int m_chargeCountdown = 0;
    AbsorbList m_casterAbsorb{};
    AbsorbList m_partnerAbsorb{};
    BarrierRecord m_barrier;
    std::shared_ptr<QXFramework::S3DObject> m_secondBarrier;
    std::shared_ptr<QXFramework::S3DObject> m_mirrorB;
    std::shared_ptr<QXFramework::S3DObject> m_mirrorA;
};

// The wind-up model of a special ability over slot, and the barrier model around slot.
std::shared_ptr<QXFramework::S3DObject> CreateSpecialModel(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                           int slot);
std::shared_ptr<QXFramework::S3DObject> CreateBarrierModel(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                           int slot);

// The loader threads of the effect rows ("Read Magic", "Read Special"). A start waits until the
// recorded loader has ended. StartSpecialLoader returns the ability number of slot's fighter and
// starts no loader for a number outside 1-35.
void StartMagicLoader(int magic);
int StartSpecialLoader(int slot);

} // namespace Battle
