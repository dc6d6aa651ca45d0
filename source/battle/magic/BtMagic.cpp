/*
 * Plays the battle's magic effects from a pool of short-lived pieces and four control records that
 * each run one program. StartControl fills a record and runs its init; UpdateAll then steps the
 * used pieces first and the active records second. A record's script is its ending:
 * IsEffectPlayDone calls it once record 1 has reached state -1, RunPendingCallback calls it for
 * record 2, and FinishAllControls calls it for whatever is still active. Pieces are claimed by
 * AddEffect and given back by ReleaseAllEffects, which picks the way to take each down from its
 * type.
 */
#include "battle/magic/BtMagic.h"

#include "battle/load/LoaderHold.h"

#include "battle/effects/EffectTables.h"
#include "battle/magic/CoBmMagicEntry.h"
#include "battle/magic/CoBmWaitMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/BattleDamage.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "foundation/core/FinalizerList.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/memory/QXAllocator.h"
#include "kernel/thread/Thread.h"

#include <utility>

namespace Battle {

namespace BtMagicLocal {

// Attribute of the slot models that an effect sets while it plays (cleared when the direction's
// effects end).
constexpr std::uint32_t kEffectModelAttribute = 0x800;

// Both ends belong to the range: 1 and 35 are looked up in the ability table, 0 and 36 are not.
constexpr int kFirstAbility = 1;
constexpr int kLastAbility = 35;

BtMagic* s_instance = nullptr;

// The pointer is cleared before the delete, so a later Instance() makes and registers a new player
// instead of returning the destroyed one.
void DestroyInstance() {
    BtMagic* instance = s_instance;
    s_instance = nullptr;
    delete instance;
}

// What KeepControls(false) put aside: one saved state.
struct KeptControls {
    std::array<MGC_CNTRL, 4> controls{};
    BtMagic::BarrierRecord barrier;
    bool hasPlay = false;
    // Meaningful only while hasPlay is true.
    QX3D::AnimeModel::PlayState play;
};

// The storage is static and not part of the player, so the player's destructor has to empty it;
// otherwise a kept barrier model would stay referenced.
KeptControls& Kept() {
    static KeptControls kept;
    return kept;
}

// Null for an empty pointer and also for a model that is not an animated one, so callers test the
// result only.
QX3D::AnimeModel* AnimeOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object ? dynamic_cast<QX3D::AnimeModel*>(object->GetModel().get()) : nullptr;
}

// Whether a display object still shows anything (the visibility word of sprites and models).
bool HasDisplayFlags(const QXFramework::Object& object) {
    // A model needs both words non-zero to count as shown; other objects have the visibility word
    // alone.
    if (const auto* model = dynamic_cast<const QXFramework::S3DObject*>(&object))
        return model->GetAttr() != 0 && model->GetVisible() != 0;
    return object.GetVisible() != 0;
}

// The record is an untyped pointer and nothing checks this cast: call it only for slots whose
// record is an MGC_FD_CLR, as the fade-colour and faded types are treated below.
TaWork* FadeWorkOf(const BtMagic::EffectSlot& slot) {
    return slot.record ? static_cast<MGC_FD_CLR*>(slot.record.get())->fade : nullptr;
}

} // namespace BtMagicLocal

BtMagic& BtMagic::Instance() {
    // Made on the game thread on first use; the finaliser list destroys it at shutdown, and a later
    // use (another game in the same process) makes a new one.
    if (!BtMagicLocal::s_instance) {
        BtMagicLocal::s_instance = new BtMagic();
        RegisterFinalizer(&BtMagicLocal::DestroyInstance);
    }
    return *BtMagicLocal::s_instance;
}

BtMagic::~BtMagic() {
    m_mirrorA.reset();
    m_mirrorB.reset();
    m_secondBarrier.reset();
    m_barrier = BarrierRecord{};
    m_specialModel.reset();
    m_slots = {};
    m_casterAbsorb = {};
    m_partnerAbsorb = {};
    BtMagicLocal::Kept() = BtMagicLocal::KeptControls{};
    // The record's destructor waits for a loader that still runs.
    m_loader.reset();
}

BtMagic::EffectSlot* BtMagic::AddEffect(int type, std::shared_ptr<QXFramework::Object> object,
                                        EffectSlot::Step update) {
    for (EffectSlot& slot : m_slots) {
        if (slot.used) continue;
        // A released slot can still hold its last object and record, because ReleaseAllEffects
        // clears only the used mark for some types.
        slot.object.reset();
        slot.record.reset();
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
    // The number wraps into 0-3, so 5 would address record 1. A program still active there is
    // overwritten without its script being run.
    MGC_CNTRL& control = m_controls[std::size_t(n & 3)];
    control = MGC_CNTRL{};
    control.active = 1;
    control.side = side;
    // The lowest bit flipped: side 0 gives 1 and side 1 gives 0; a partner slot 2 gives 1 as well.
    control.otherSide = ~side & 1;
    control.value = value;
    control.state = 0;
    control.index = index;
    control.update = update;
    control.script = script;
    // Called last, so init sees the finished record and may change it, as SpecialInit does when it
    // stores the ability number in index.
    if (init) init(behaviour, &control);
    return &control;
}

void BtMagic::BmMagicEntry(const Ptr& behaviour, int id, int kind, int arg) {
    if (!behaviour) return;
    behaviour->GetCoroutines().Start(
        std::allocate_shared<CoBmMagicEntry>(QX::Allocator<CoBmMagicEntry>(), id, kind, arg));
}

bool BtMagic::BmWaitMagic(const Ptr& behaviour) {
    if (!behaviour) return false;
    return behaviour->GetCoroutines().Call(
        std::allocate_shared<CoBmWaitMagic>(QX::Allocator<CoBmWaitMagic>()), behaviour);
}

// Not a pure query, though it is polled. While a smoke, fade or particle piece is left it changes
// nothing; after that every call releases the remaining pieces, even when record 1 is still
// running and the answer is false.
bool BtMagic::IsEffectPlayDone(const Ptr& behaviour) {
    for (const EffectSlot& slot : m_slots) {
        if (!slot.used) continue;
        switch (slot.type) {
        case kEffectSmoke:
        case kEffectFadeColour:
        case kEffectFaded:
        case kEffectParticle:
        case kEffectFadingSprite:
            return false;
        default:
            break;
        }
    }
    ReleaseAllEffects(behaviour, false);
    MGC_CNTRL& magic = m_controls[1];
    if (magic.active) {
        if (magic.state != -1) return false;
        // Cleared before the script runs, so the ending is called once and later polls go straight
        // to true.
        magic.active = 0;
        if (magic.script) magic.script(behaviour, &magic);
    }
    return true;
}

bool BtMagic::FinishAllControls(const Ptr& behaviour) {
    SetBattleSpeed(kBattleSpeed);
    for (int slot = 0; slot < kBattleSlots; ++slot)
        if (const std::shared_ptr<QXFramework::S3DObject> model = SlotModelObject(slot))
            model->SetAttr(model->GetAttr() & ~BtMagicLocal::kEffectModelAttribute);
    bool closing = false;
    for (MGC_CNTRL& control : m_controls) {
        if (!control.active) continue;
        // Copied first because the script receives the record and may change it, while the
        // closing-coroutine test below needs the function that was really called.
        const MGC_CNTRL::Function script = control.script;
        if (script) {
            // Called whatever state the program has reached, so an ending must cope with an effect
            // that was cut short.
            script(behaviour, &control);
            if (PushesClosingCoroutine(script)) closing = true;
        }
        control.active = 0;
    }
    // After the scripts, so that they still find their pieces in the pool.
    ReleaseAllEffects(behaviour, false);
    return closing;
}

void BtMagic::KeepControls(bool restore) {
    BtMagicLocal::KeptControls& kept = BtMagicLocal::Kept();
    if (!restore) {
        // A copy: the live records and barrier stay as they are. There is one storage, so a second
        // save replaces the first.
        kept.controls = m_controls;
        kept.barrier = m_barrier;
        const QX3D::AnimeModel* anime = BtMagicLocal::AnimeOf(m_barrier.object);
        kept.hasPlay = anime != nullptr;
        if (anime)
            kept.play = {anime->stopped,
                         anime->loop,
                         std::int32_t(anime->animation),
                         std::int32_t(anime->keyFrame),
                         anime->tick,
                         anime->countdown};
        return;
    }
    m_controls = kept.controls;
    // The saved objects go back to the player; the storage keeps no reference of its own.
    m_barrier = std::exchange(kept.barrier, BarrierRecord{});
    // The model may have been played on since the save; this returns it to the saved animation and
    // position.
    if (QX3D::AnimeModel* anime = BtMagicLocal::AnimeOf(m_barrier.object); anime && kept.hasPlay)
        anime->SetAnime(kept.play);
    kept.hasPlay = false;
}

void BtMagic::RunPendingCallback(const Ptr& behaviour) {
    MGC_CNTRL& barrier = m_controls[2];
    if (!barrier.active) return;
    if (barrier.script) barrier.script(behaviour, &barrier);
    // Cleared here too, for a script that does not do it itself as BarrierEnd does.
    barrier.active = 0;
}

void BtMagic::UpdateAll(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    // Indexed afresh each time: a piece added during the pass into a higher slot runs in this pass.
    for (std::size_t i = 0; i < std::size_t(kEffectSlots); ++i) {
        EffectSlot& slot = Instance().m_slots[i];
        if (slot.used && slot.update) slot.update(behaviour, &slot);
    }
    // The records come after the pieces, so a piece that a program adds here takes its first step
    // in the next pass.
    for (std::size_t i = 0; i < Instance().m_controls.size(); ++i) {
        MGC_CNTRL& control = Instance().m_controls[i];
        if (control.active && control.update) control.update(behaviour, &control);
    }
}

void BtMagic::ReleaseAllEffects(const Ptr& behaviour, bool force) {
    for (EffectSlot& slot : m_slots) {
        if (!slot.used) continue;
        slot.used = 0;
        switch (slot.type) {
        case kEffectPlain:
            // Without force, a plain piece that already shows nothing is not removed from the
            // scene here; its slot keeps the reference until AddEffect reuses it.
            if (slot.object && (force || BtMagicLocal::HasDisplayFlags(*slot.object))) {
                RemoveSceneObject(behaviour, slot.object);
                slot.object.reset();
            }
            break;
        case kEffectTarget:
            RemoveSceneObject(behaviour, slot.object);
            slot.object.reset();
            break;
        case kEffectSmoke:
        case kEffectFadingSprite:
            RemoveSceneObject(behaviour, slot.object);
            slot.object.reset();
            slot.update = nullptr;
            break;
        case kEffectAbsorb:
        case kEffectAbsorbParticle:
            // Taken down with their absorb list (ClearEffectSlots).
            break;
        case kEffectFadeColour:
        case kEffectFaded:
            // The fade work is ended before its object is taken down and the reference dropped.
            if (TaWork* fade = BtMagicLocal::FadeWorkOf(slot)) RemoveTaWork(fade);
            RemoveSceneObject(behaviour, slot.object);
            slot.object.reset();
            break;
        case kEffectParticle:
            // Gets the whole slot, whose used mark is already 0 at this point.
            EndMgcParticle(behaviour, &slot);
            break;
        default:
            RemoveSceneObject(behaviour, slot.object);
            slot.object.reset();
            break;
        }
    }
}

void BtMagic::ResetEffects(const Ptr& behaviour) {
    ReleaseAllEffects(behaviour, true);
    m_slots = {};
    // The records are zeroed without their scripts being run; use FinishAllControls where the
    // endings matter.
    m_controls = {};
}

bool BtMagic::LoaderRunning() {
    if (!m_loader) return false;
    // Waited for on the null devices (Pending) unless a hold keeps the effect loaders back.
    if (LoaderHold::IsHeld(kEffectLoaderHold) ? m_loader->IsRunning() : m_loader->Pending()) return true;
    m_loader.reset();
    return false;
}

void StartMagicLoader(int magic) {
    const EffectEntry* row = MagicEffectRow(magic);
    if (!row || !row->loadResource) return;
    StartEffectLoaderThread("Read Magic", row->loadResource);
}

// The ability number is returned on every path, so the caller can store it even when no loader
// starts: 36 comes back as 36 with nothing read.
int StartSpecialLoader(int slot) {
    const int ability = GetSlotSpecialSkill(slot);
    if (ability < BtMagicLocal::kFirstAbility || ability > BtMagicLocal::kLastAbility) return ability;
    const AbilityEntry* row = AbilityEffectRow(ability);
    if (!row || !row->loadResource) return ability;
    void (*load)(int) = row->loadResource;
    // The function and the slot are captured by value because the thread may run them after this
    // call has returned.
    StartEffectLoaderThread("Read Special", [load, slot] { load(slot); });
    return ability;
}

} // namespace Battle
