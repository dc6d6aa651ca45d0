/*
 * Runs one step of a battle effect against the BtMagic player's control records. The first call
 * ends the program that the step replaces, if its kind has one, and later calls resume through
 * m_resume until Play has started the new program. Charges and wind-ups go into record 0, attack
 * scenes and their misses into record 1, the barrier into 2 and the defence magic into 3. Record 0
 * also carries data: the index stored there when the charge starts is what later picks the magic
 * or ability for record 1, so the charge step has to come first.
 */
#include "battle/magic/CoBmMagicEntry.h"

#include "battle/effects/EffectTables.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/UnionMagicTable.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"

#include <cstdio>

namespace Battle {

namespace CoBmMagicEntryLocal {

// Union magics are 31-36: their scene shows the caster's side alone.
constexpr int kLastSingleMagic = 30;
// Both bounds are inclusive. An index outside 1 to 35, such as the 0 a wind-up starts with, never
// reaches the ability table and plays the special miss.
constexpr int kFirstAbility = 1;
constexpr int kLastAbility = 35;

// Gives null for a slot outside the battle and may also pass on a null param, so callers fall back
// to magic or defence number 0.
const GameWork::Param* SlotParam(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    return State().slots[std::size_t(slot)].param;
}

// Ends the program of record n through its Script. A record that is no longer active has been
// finished already and is left alone.
void Finish(const CoBmMagicEntry::Ptr& behaviour, int n) {
    MGC_CNTRL& control = BtMagic::Instance().Controls()[std::size_t(n)];
    if (control.active && control.script) control.script(behaviour, &control);
}

MGC_CNTRL* PlayRow(const CoBmMagicEntry::Ptr& behaviour, int n, int side, int value, int index,
                   const EffectEntry& row) {
    return BtMagic::Instance().StartControl(behaviour, n, side, value, index, row.init, row.update, row.script);
}

// Restores the normal battle speed first, because the charge that came before set kEffectSpeed. It
// has no Script, so Finish would skip this record.
void PlayNoEffect(const CoBmMagicEntry::Ptr& behaviour, int side, int value) {
    SetBattleSpeed(kBattleSpeed);
    BtMagic::Instance().StartControl(behaviour, 1, side, value, 0, &BtMagic::NoEffectInit, &BtMagic::NoEffectUpdate,
                                     nullptr);
}

void PlaySpecialMiss(const CoBmMagicEntry::Ptr& behaviour, int side, int value) {
    BtMagic::Instance().StartControl(behaviour, 1, side, value, 0, &BtMagic::SpecialMissInit,
                                     &BtMagic::SpecialMissUpdate, nullptr);
}

// The magic of record 0's index in record 1. A number without a scene (none cast, or outside the
// table) would leave record 1 waiting for ever: it plays the no-effect ending, which still lets
// the blow land.
MGC_CNTRL* PlayMagic(const CoBmMagicEntry::Ptr& behaviour, int side, int value) {
    const int magic = BtMagic::Instance().Controls()[0].index;
    const EffectEntry* row = MagicEffectRow(magic);
    // A row may exist and still have no update; that counts as no scene, just like a missing row.
    if (!row || !row->update) {
        std::fprintf(stderr, "Battle::BtMagic: attack magic %d has no scene; the no-effect ending plays\n", magic);
        PlayNoEffect(behaviour, side, value);
        return nullptr;
    }
    return PlayRow(behaviour, 1, side, value, magic, *row);
}

} // namespace CoBmMagicEntryLocal

bool CoBmMagicEntry::LoaderBusy() { return BtMagic::Instance().LoaderRunning(); }

// Returning true yields until the next frame and false ends the step. m_resume must be set before
// each yield, since it alone tells the next call where to go on.
bool CoBmMagicEntry::operator()(Ptr behaviour) {
    switch (m_resume) {
    case kBegin:
        switch (m_kind) {
        // These kinds replace no program and do not wait for a loader, so they start within the
        // first call.
        case MC_CHARGE:
        case MC_UNION_CHARGE:
        case MC_SPECIAL_WINDUP:
        case MC_BARRIER:
        case MC_MAGIC_AT_ONCE: Play(behaviour); break;
        case MC_MAGIC:
        case MC_UNION_MAGIC:
        case MC_NO_EFFECT:
        case MC_HANDLED: {
            // A union charge ends in a coroutine of its own, one frame after its Script.
            const bool afterUnion = BtMagic::Instance().Controls()[0].script == &BtMagic::MC_UnionMgcPrprtn;
            // The script was compared above, before this call runs it, so the answer does not
            // depend on what the script leaves in the record.
            CoBmMagicEntryLocal::Finish(behaviour, 0);
            if (afterUnion && m_kind != MC_MAGIC) {
                m_resume = kAfterUnionFrame;
                return true;
            }
            return AfterFinish(behaviour);
        }
        case MC_SPECIAL_MISS:
            CoBmMagicEntryLocal::Finish(behaviour, 0);
            Play(behaviour);
            break;
        // Record 2 holds the barrier, which is ended here before Play puts the defence magic into
        // record 3.
        case MC_DEFENCE_MAGIC: CoBmMagicEntryLocal::Finish(behaviour, 2); return AfterFinish(behaviour);
        case MC_ABILITY:
        case MC_WEAPON_SPECIAL: return AfterFinish(behaviour);
        default: break;
        }
        // Kinds that reach this point are complete, so they fall through to kFinished without
        // passing AfterFinish.
        break;
    case kAfterUnionFrame: return AfterFinish(behaviour);
    case kWaitLoader:
        if (LoaderBusy()) return true;
        Play(behaviour);
        break;
    default: break;
    }
    m_resume = kFinished;
    return false;
}

// Shared by the direct path and the one that first gave a frame to the union charge. Kinds outside
// the list need no files and play at once.
bool CoBmMagicEntry::AfterFinish(const Ptr& behaviour) {
    switch (m_kind) {
    case MC_MAGIC:
    case MC_UNION_MAGIC:
    case MC_DEFENCE_MAGIC:
    case MC_ABILITY:
    case MC_WEAPON_SPECIAL:
        // The program's Init may only run once its files are read.
        m_resume = kWaitLoader;
        // m_resume already says kWaitLoader here, so the next frame polls the loader again and
        // does not finish the old program a second time.
        if (LoaderBusy()) return true;
        break;
    default: break;
    }
    Play(behaviour);
    m_resume = kFinished;
    return false;
}

void CoBmMagicEntry::Play(const Ptr& behaviour) {
    BtMagic& player = BtMagic::Instance();
    const GameWork::Param* param = CoBmMagicEntryLocal::SlotParam(m_id);
    switch (m_kind) {
    case MC_CHARGE:
    case MC_UNION_CHARGE: {
        SetBattleSpeed(kEffectSpeed);
        PlaySlotVoice(m_id, 2);
        // For the charge kinds m_atk is a magic number. A single charge stores it as the record's
        // index unchanged, while a union charge uses it as a position in UnionMagicTable; a
        // position past the table's end gives 0.
        const unsigned magic = param ? param->m_atk : 0;
        if (m_kind == MC_CHARGE) {
            player.StartControl(behaviour, 0, m_id, m_arg, int(magic), &BtMagic::ChargeInit, &BtMagic::ChargeUpdate,
                                &BtMagic::ChargeEnd);
        } else {
            const int spell = magic < UnionMagicTable.size() ? UnionMagicTable[magic] : 0;
            player.StartControl(behaviour, 0, m_id, m_arg, spell, &BtMagic::UnionChargeInit,
                                &BtMagic::UnionChargeUpdate, &BtMagic::MC_UnionMgcPrprtn);
        }
        break;
    }
    case MC_SPECIAL_WINDUP: {
        const MGC_CNTRL* control = player.StartControl(behaviour, 0, m_id, m_arg, 0, &BtMagic::SpecialInit,
                                                       &BtMagic::SpecialUpdate, &BtMagic::SpecialScript);
        // Hides the models of the other side for the wind-up; MC_ABILITY shows them again once its
        // own program has started.
        ShowSlotModels(control->otherSide, false);
        break;
    }
    case MC_BARRIER:
        player.StartControl(behaviour, 2, m_id, m_arg, 0, &BtMagic::BarrierInit, &BtMagic::BarrierUpdate,
                            &BtMagic::BarrierEnd);
        break;
    case MC_MAGIC_AT_ONCE:
        // PlayMagic returns null when it fell back to the no-effect ending, and then no model is
        // hidden. Index 30 keeps the partner's models on screen, 31 hides them.
        if (const MGC_CNTRL* control = CoBmMagicEntryLocal::PlayMagic(behaviour, m_id, m_arg); control && control->index > CoBmMagicEntryLocal::kLastSingleMagic)
            ShowPartnerModels(control->otherSide, false);
        break;
    case MC_MAGIC:
    case MC_UNION_MAGIC: CoBmMagicEntryLocal::PlayMagic(behaviour, m_id, m_arg); break;
    case MC_NO_EFFECT: CoBmMagicEntryLocal::PlayNoEffect(behaviour, m_id, m_arg); break;
    // Starts no program at all: it only moves the shared hit phase on.
    case MC_HANDLED: Direction.hitPhase = 8; break;
    case MC_SPECIAL_MISS: CoBmMagicEntryLocal::PlaySpecialMiss(behaviour, m_id, m_arg); break;
    case MC_DEFENCE_MAGIC: {
        const int defence = param ? int(param->m_def) : 0;
        // Defence magics without a scene (rows 0-3) start nothing: an idle record holds nobody up.
        const EffectEntry* row = DefenceEffectRow(defence);
        if (row && row->update) CoBmMagicEntryLocal::PlayRow(behaviour, 3, m_id, m_arg, defence, *row);
        break;
    }
    case MC_ABILITY: {
        // The wind-up stored the ability it loaded; a fighter without one misses.
        const int ability = player.Controls()[0].index;
        const AbilityEntry* row = ability >= CoBmMagicEntryLocal::kFirstAbility && ability <= CoBmMagicEntryLocal::kLastAbility ? AbilityEffectRow(ability)
                                                                                     : nullptr;
        if (!row || !row->update) {
            CoBmMagicEntryLocal::PlaySpecialMiss(behaviour, m_id, m_arg);
            break;
        }
        PlaySlotVoice(m_id, 3);
        const MGC_CNTRL* control =
            player.StartControl(behaviour, 1, m_id, m_arg, ability, row->init, row->update, row->script);
        ShowSlotModels(control->otherSide, true);
        break;
    }
    case MC_WEAPON_SPECIAL: {
        ScreenFlash(behaviour, {0, 0, 0}, 4, SpeedScale(15));
        SetBattleSpeed(kEffectSpeed);
        // The table row is the effect code less 3, so code 5 plays row 2. Without a playable row,
        // record 1 is left alone, though the flash and the speed change have already happened.
        const int special = State().effectCode - 3;
        if (const EffectEntry* row = ExtraEffectRow(special); row && row->update) CoBmMagicEntryLocal::PlayRow(behaviour, 1, m_id, m_arg, special, *row);
        break;
    }
    default: break;
    }
}

} // namespace Battle
