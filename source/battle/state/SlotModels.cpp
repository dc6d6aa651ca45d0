/*
 * Changes what the fighters' models show during the battle: equipment that shatters, a weapon put
 * back in the hand, and whole slots hidden or shown. Shattering turns the held model into
 * explosions through SpawnExplosion before it is removed from the player model, and
 * RestoreHeldWeapon later takes the weapon from the loaded fighter resources. The showing
 * functions pick their slots by side and share ShowSlot. Slots 0 and 2 form side 0, slots 1 and 3
 * side 1.
 */
#include "battle/state/SlotModels.h"

#include "battle/load/BattleResources.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/Explosion.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/rules/WeaponTable.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace SlotModelsLocal {

constexpr unsigned int kDevilClass = 8;
constexpr int kWeaponCategory = 512;
constexpr int kShieldCategory = 1024;
constexpr int kBowType = 7;
constexpr int kShatterSound = 106;
constexpr int kLastWeaponIndex = 22;
constexpr int kLastShieldIndex = 5;

std::shared_ptr<QX3D::PlayerModel> SlotPlayerModel(int slot) {
    auto object = SlotModelObject(slot);
    return object ? std::dynamic_pointer_cast<QX3D::PlayerModel>(object->GetModel()) : nullptr;
}

// The model part that holds the piece of equipment; -1 for other categories.
int AttachmentPart(const GameWork::Param& param, int category, unsigned item) {
    // A type beyond the table falls back to row 0, so the lookup stays in range.
    const ClassRow& row = ClassTable[param.type < ClassTable.size() ? param.type : 0];
    if (category == kWeaponCategory) {
        // An item beyond the weapon table counts as no bow and gets the ordinary weapon part.
        const bool bow = item < GameWork::WeaponTable.size() && GameWork::WeaponTable[item].type == kBowType;
        return bow ? row.bowPart : row.weaponPart;
    }
    return category == kShieldCategory ? row.shieldPart : -1;
}

// The held model breaks into its polygons where the fighter holds it.
void BreakApart(const std::shared_ptr<QXFramework::Behaviour>& behaviour, QX3D::PlayerModel& player,
                const std::shared_ptr<QX3D::Model>& held, int part) {
    if (!held || !held->data) return;
    Kernel::CMatrix placed = player.GetMatrix();
    // Only the part's translation is added; rotation and scale come from the player's matrix. A
    // player at x 100 with the part at x 5 gives 105. A part outside the model leaves the player's
    // own position.
    if (part >= 0 && std::size_t(part) < player.data->objects.size()) {
        const Kernel::CMatrix& at = player.data->objects[std::size_t(part)].matrix;
        for (int axis = 0; axis < 3; ++axis)
            placed.m[3][axis] += at.m[3][axis];
    }
    for (auto& [matrix, polygons] : held->data->MakePolygons(false)) {
        PolygonGroup group;
        group.polygons = std::move(polygons);
        group.matrix = QX3D::Multiply(matrix, placed);
        // With 100 percent and no base velocity, each polygon is taken and flies off purely along
        // its own normal. Each matrix of the held model makes an explosion of its own.
        SpawnExplosion(behaviour, group, {0.0f, 0.0f, 0.0f, 1.0f}, 31, 100, 5.0f, 1.0f);
    }
}

// A 3D model is switched through its visible bit, which leaves its other attributes alone; other
// objects use SetVisible, and null is ignored.
void SetShown(const std::shared_ptr<QXFramework::Object>& object, bool show) {
    auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(object);
    if (model)
        model->SetAttr(show ? model->GetAttr() | QXFramework::S3DObject::kVisible
                            : model->GetAttr() & ~QXFramework::S3DObject::kVisible);
    else if (object)
        object->SetVisible(show ? 1 : 0);
}

// Hides add up and each show takes one back, never below 0: after two hides and one show the
// counter is still 1.
void CountHide(const std::shared_ptr<QXFramework::Object>& object, bool show) {
    auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(object);
    if (!model) return;
    if (show && model->hideCounter > 0)
        --model->hideCounter;
    else if (!show)
        ++model->hideCounter;
}

// The slot must be 0-3, as the result of GetSlot is used unchecked; the callers see to that.
void ShowSlot(int slot, bool show, bool count) {
    BattleSlot& s = *GetSlot(slot);
    for (const auto& object : {s.model, s.shadow}) {
        SetShown(object, show);
        if (count) CountHide(object, show);
    }
}

} // namespace SlotModelsLocal

void ShatterEquipment(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int equipmentCode,
                      bool showEffect) {
    if (slot < 0 || slot >= kBattleSlots) return;
    const BattleSlot& s = *GetSlot(slot);
    // The low byte is the item and the next byte the category: 0x0205 is weapon 5 (category 512),
    // 0x0405 shield 5 (category 1024).
    const unsigned item = unsigned(equipmentCode & 0xFF);
    if (s.kind == 0 || !s.param || s.param->type == SlotModelsLocal::kDevilClass || item == 0) return;
    const int category = equipmentCode & 0xFF00;
    auto player = SlotModelsLocal::SlotPlayerModel(slot);
    if (!player) return;
    const int part = SlotModelsLocal::AttachmentPart(*s.param, category, item);
    // The pieces are made from the held model, so this must come before the removal below. Without
    // the effect the equipment is still removed, only silently.
    if (part >= 0 && showEffect) {
        SlotModelsLocal::BreakApart(
            behaviour, *player,
            category == SlotModelsLocal::kWeaponCategory ? player->heldModel : player->partModel, part);
        QXFramework::PlaySE(SlotModelsLocal::kShatterSound);
    }
    // A held weapon index above 22 is left in the hand, and likewise a part index above 5 on the
    // shield side.
    if (category == SlotModelsLocal::kWeaponCategory && player->heldWeapon <= SlotModelsLocal::kLastWeaponIndex)
        player->ClearHeldModel();
    else if (category == SlotModelsLocal::kShieldCategory && player->part <= SlotModelsLocal::kLastShieldIndex)
        player->part = -1;
}

void RestoreHeldWeapon(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return;
    const BattleSlot& s = *GetSlot(slot);
    const GameWork::PlayerParam* owner = GetSlotPlayerParam(slot);
    // A low byte of 0 means the fighter has no weapon to put back.
    if (!owner || !s.param || s.param->type == SlotModelsLocal::kDevilClass || (owner->weapon & 0xFF) == 0) return;
    auto player = SlotModelsLocal::SlotPlayerModel(slot);
    // The loaded record is looked up by slot, and nothing changes if it has no held model or a
    // weapon of index 0-22 is still in the hand.
    const FighterModelRecord& record = Resources().fighters[std::size_t(slot)];
    // -1 (nothing held) counts as holding no weapon too.
    if (player && (player->heldWeapon > SlotModelsLocal::kLastWeaponIndex || player->heldWeapon < 0) && record.heldModel)
        player->SetHeldModel(record.heldModel);
}

void ShowSlotObjects(int slot, bool show) {
    if (slot < 0 || slot >= kBattleSlots) return;
    SlotModelsLocal::ShowSlot(slot, show, false);
}

void ShowSlotModels(int side, bool show) {
    const int own = side & 1;
    SlotModelsLocal::ShowSlot(own, show, true);
    // The partner's slot is the own slot with bit 1 set, and it is touched only when present. Both
    // slots also count the hide, unlike in ShowPartnerModels.
    if (GetSlot(own | 2)->present) SlotModelsLocal::ShowSlot(own | 2, show, true);
}

void ShowPartnerModels(int side, bool show) {
    // For side 0 this covers slots 2, 1 and 3, which is everyone but the side's first fighter in
    // slot 0.
    const int own = side & 1, other = 1 - own;
    if (GetSlot(own | 2)->present) SlotModelsLocal::ShowSlot(own | 2, show, false);
    SlotModelsLocal::ShowSlot(other, show, false);
    if (GetSlot(other | 2)->present) SlotModelsLocal::ShowSlot(other | 2, show, false);
}

} // namespace Battle
