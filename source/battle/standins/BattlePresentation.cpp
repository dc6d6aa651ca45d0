/*
 * Answers the presentation calls without showing anything; only the slot's animation step and an
 * object's visibility change.
 */
#include "battle/standins/BattlePresentation.h"

#include "battle/rules/state/BattleState.h"
#include "framework/object/Object.h"

namespace Battle {

void ShakeSlotModelsCallback(std::shared_ptr<QXFramework::Behaviour>) {}

void ApplyStandardCamera() {}

void RegisterSlotAnimes(int) {}

void PlaySlotAnimeStep(const std::shared_ptr<QXFramework::Behaviour>&, int slot, int) {
    // The range check comes first because the slot picks a record; a slot outside the range counts
    // nothing.
    if (slot >= 0 && slot < kBattleSlots) ++GetSlot(slot)->animationStep;
}

void SetSlotStance(const std::shared_ptr<QXFramework::Behaviour>&, int) {}

void ShowStatusMarks(QXFramework::Behaviour&) {}

void FadeObjectOut(const std::shared_ptr<QXFramework::Object>& object, int, int) {
    // Hidden at once, whatever the frame count.
    if (object) object->SetVisible(0);
}

} // namespace Battle
