/*
 * Turns a battle slot into a point on its model and starts a one-off sprite there. The part's
 * matrix is read once, at the call, and just its translation is handed on, so the part's turn and
 * size do not affect the spark.
 */
#include "battle/present/EquipSpark.h"

#include "battle/present/BattleModels.h"
#include "battle/present/ImageObject.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace EquipSparkLocal {
constexpr int kEffectSprites = 0;
constexpr int kSparkAnimation = 5;
constexpr float kSparkScale = 3.0f;
constexpr int kBowWeapon = 7;
} // namespace EquipSparkLocal

void PlaySparkAtEquip(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, bool shield) {
    if (slot < 0 || slot >= kBattleSlots) return;
    const BattleSlot& s = *GetSlot(slot);
    const std::shared_ptr<QXFramework::S3DObject> object = SlotModelObject(slot);
    if (!object || !object->GetModel() || !s.playerModel || !s.param) return;
    // A type beyond the table falls back to row 0, which keeps the index in range.
    const ClassRow& row = ClassTable[s.param->type < ClassTable.size() ? s.param->type : 0];
    // The shield flag wins over the attack kind: a bow fighter with shield set gets shieldPart.
    const int part = shield ? row.shieldPart : GetSlotAttackKind(slot) == EquipSparkLocal::kBowWeapon ? row.bowPart : row.weaponPart;
    const Kernel::CMatrix at = ModelPartMatrix(*object, part);
    CreateSpriteObject(behaviour, EquipSparkLocal::kEffectSprites, EquipSparkLocal::kSparkAnimation, {at.m[3][0], at.m[3][1], at.m[3][2], 1.0f}, 0,
                       nullptr, EquipSparkLocal::kSparkScale, false);
}

} // namespace Battle
