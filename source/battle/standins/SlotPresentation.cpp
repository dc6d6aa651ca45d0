/*
 * Notes in one record per slot what the battle asks to be shown, instead of drawing it, and lets
 * callers read the records back. Placing a model starts its record afresh; the shadow, draw style,
 * blend and fade calls then add to it. The status flash alone is passed on, to the screen flash.
 */
#include "battle/standins/SlotPresentation.h"

#include "battle/rules/state/BattleState.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Param.h"

namespace Battle {

namespace {

constexpr unsigned int kDevilClass = 8;

std::array<SlotPresentationRecord, kBattleSlots> Records;

// The mask wraps the slot into 0-3, so 5 reaches record 1 and -1 reaches record 3.
SlotPresentationRecord& Record(int slot) { return Records[std::size_t(slot & 3)]; }

} // namespace

const SlotPresentationRecord& GetSlotPresentation(int slot) { return Record(slot); }

void ResetSlotPresentation() { Records.fill(SlotPresentationRecord()); }

void SetSlotModelObject(const std::shared_ptr<QXFramework::Behaviour>&, int slot, const std::array<float, 4>& position,
                        const std::array<float, 4>& rotation, int animationSet, bool showWeapon) {
    BattleSlot& s = *GetSlot(slot);
    SlotPresentationRecord& r = Record(slot);
    // Drops the shadow, draw style, blend and fade of the previous model, so those calls must come
    // after this one.
    r = SlotPresentationRecord();
    r.placed = true;
    r.position = position;
    r.rotation = rotation;
    r.animationSet = animationSet;
    if (s.playerModel == 1) {
        s.baseHeight = 0;
        // A slot of kind 1 whose fighter has type 8 keeps the weapon hidden even when it is asked
        // for; without a param the request decides alone.
        r.showHeldModel = showWeapon && !(s.kind == 1 && s.param && s.param->type == kDevilClass);
    }
}

void CreateSlotShadow(const std::shared_ptr<QXFramework::Behaviour>&, int slot) { Record(slot).shadow = true; }

// The style goes to record 1 whatever the row, as slot 1 is where the introduction puts the
// opponent.
void SetMonsterDrawStyle(int monsterRow) { Record(1).drawStyle = MonsterDrawStyleOf(monsterRow); }

void SetSlotBlendHalf(int slot) { Record(slot).blendHalf = true; }

void FadeSlotModel(int slot, int frames, int flags) {
    Record(slot).fadeFrames = frames;
    Record(slot).fadeFlags = flags;
}

void RefreshSlotModel(int) {}

void StatusFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int r, int g, int b, int frames) {
    ShowFlashObject(behaviour, 0x70000);
    SetScreenFlash(behaviour, {r, g, b}, {-153, -153, -153}, 0x70000, frames);
}

void DarkenScreen(const std::shared_ptr<QXFramework::Behaviour>&) {}

void ClearScreenTint(const std::shared_ptr<QXFramework::Behaviour>&) {}

} // namespace Battle
