/*
 * Switches a slot to a new pose by recording its animation set, variant and base and registering
 * the animations again. Offence and defence share this path; they differ in the set used, in the
 * commands that put the weapon away first, and in the model pattern, which only the offence pose
 * changes.
 */
#include "battle/resolve/SlotPose.h"

#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/present/BattlePresentation.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/GoodsCategory.h"

#include <algorithm>
#include <array>

namespace Battle {

namespace SlotPoseLocal {

constexpr std::array<int, 4> kSetBases{12, 20, 28, 155};
constexpr int kDefenceSet = 2;
constexpr int kAttackPattern = 5;

// A player character puts its weapon away (the model only) and takes its stance.
void PutWeaponAway(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    const GameWork::PlayerParam* player = GetSlotPlayerParam(slot);
    if (player == nullptr) return;
    // Only the low byte of the weapon value is added to the category.
    ShatterEquipment(behaviour, slot, GameWork::kGoodsWeapon + int(player->weapon & 0xFF), false);
    SetSlotStance(behaviour, slot);
}

void Register(int slot, int pose, int set) {
    BattleSlot& s = *GetSlot(slot);
    // All three fields must be in place before the registration, which receives nothing but the
    // slot.
    s.animationSet = set;
    s.animationVariant = pose;
    s.baseAnimation = AnimationSetBase(set);
    RegisterSlotAnimes(slot);
}

} // namespace SlotPoseLocal

// Out-of-range sets are clamped to the nearest entry: -1 gives base 12 and 7 gives 155.
int AnimationSetBase(int set) { return SlotPoseLocal::kSetBases[std::size_t(std::clamp(set, 0, 3))]; }

void SetSlotPose(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int pose, int animationSet) {
    const BT_C command = GetSide(slot & 1).command;
    if (GetSlot(slot)->kind == 1 && (command == BT_C_MAGIC || command == BT_C_SKILL))
        SlotPoseLocal::PutWeaponAway(behaviour, slot);
    // Registered after the weapon is put away, because that also sets the stance and the requested
    // pose has to come last.
    SlotPoseLocal::Register(slot, pose, animationSet);
    SetSlotModelPattern(slot, SlotPoseLocal::kAttackPattern);
}

void SetSlotDefencePose(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int pose) {
    if (GetSlot(slot)->kind == 1 && GetSide(slot & 1).command == BT_C_MAGIC) SlotPoseLocal::PutWeaponAway(behaviour, slot);
    SlotPoseLocal::Register(slot, pose, SlotPoseLocal::kDefenceSet);
}

} // namespace Battle
