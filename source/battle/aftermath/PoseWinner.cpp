#include "battle/aftermath/PoseWinner.h"

#include "battle/load/BattleResources.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/present/SlotPresentation.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/rules/state/SlotRules.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Treasures.h"
#include "graphics/3d/S3DObject.h"

#include <algorithm>
#include <array>

namespace Battle {

namespace PoseWinnerLocal {

constexpr int kFameStone = 42;
constexpr int kCheerSound = 142;
constexpr int kVictoryPattern = 1;

struct Placement {
    std::array<float, 4> position;
    std::array<float, 4> rotation;
};

// Where the slot's model stands now: its model object's coordinates, or what the presentation was
// last asked when the slot has no model object.
Placement CurrentPlacement(int slot) {
    if (auto object = SlotModelObject(slot); object && object->GetModel())
        return {object->GetModel()->coordinate[0].position, object->GetModel()->coordinate[0].rotation};
    const SlotPresentationRecord& record = GetSlotPresentation(slot);
    return {record.position, record.rotation};
}

// Takes the slot's model out of the scene and puts a new one at the same place, its stance entries
// on motion group `group`; then plays the stance (looping for a player-character model, else mode
// `monsterMode`) with the victory face.
void Repose(const QXFramework::Behaviour::Ptr& behaviour, int slot, int group, int monsterMode) {
    BattleSlot& s = *GetSlot(slot);
    const Placement at = CurrentPlacement(slot);
    if (s.model) RemoveSceneObject(behaviour, s.model);
    const bool weaponShown = Resources().fighters[std::size_t(slot & 3)].showHeldModel != 0;
    SetSlotModelObject(behaviour, slot, at.position, at.rotation, group, weaponShown);
    auto object = SlotModelObject(slot);
    PlayModelAnime(behaviour, object, GetStanceBase(slot), s.playerModel == 1 ? 0 : monsterMode);
    if (!object) return;
    SetModelPattern(object->GetModel(), kVictoryPattern);
    SetModelPrimitivesMode(object, s.translucent != 0);
}

// The losing side leaves the stage: its model goes and its shadow is hidden.
void RemoveLoser(const QXFramework::Behaviour::Ptr& behaviour, int slot) {
    BattleSlot& s = *GetSlot(slot);
    if (s.model) RemoveSceneObject(behaviour, s.model);
    if (auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(s.shadow)) {
        shadow->SetAttr(0);
        shadow->SetVisible(0);
    }
}

float ModelHeight(int slot) { return float(GetSlot(slot)->baseHeight) / 4096.0f; }

void AimCamera(int winner) {
    const BattleSlot& w = *GetSlot(winner);
    const BattleSlot& l = *GetSlot(winner ^ 1);
    if (w.kind != 0 && l.kind != 0) {
        MoveCameraToSlot(winner, 0, 350, 1000.0f, 0);
        // Beside the winner, at half its size above its feet, never lower than 180.
        const float y = std::min(ModelHeight(winner) - float(GetSlotSize(winner) / 2), -180.0f);
        const float offset[4] = {(winner & 1) ? -50.0f : 50.0f, y, 0.0f, 1.0f};
        MoveCamera(SlotModelPosition(winner), offset, 0, 350, 1000.0f, 120 / FrameDivisor());
    } else if (w.kind != 0) {
        const float offset[4] = {0.0f, ModelHeight(winner) - 130.0f, 0.0f, 1.0f};
        // Azimuth 90 degrees (direction 3) for an odd slot, 270 (direction 9) for an even one.
        SetCamera(SlotModelPosition(winner), offset, (winner & 1) ? 3 : 9, 15, 400.0f);
    } else {
        MoveCameraToSlot(winner, 0, 360, 650.0f, 0);
    }
}

} // namespace PoseWinnerLocal

void PoseWinner(const QXFramework::Behaviour::Ptr& behaviour, int winner) {
    winner &= 3;
    const BattleSlot& w = *GetSlot(winner);
    const int group = IsSlotMonster175(winner) ? 0 : w.playerModel == 1 ? 1 : 9;
    PoseWinnerLocal::Repose(behaviour, winner, group, 6);

    const int loser = winner ^ 1;
    PoseWinnerLocal::RemoveLoser(behaviour, loser);
    if (GetSlot(loser | 2)->present) PoseWinnerLocal::RemoveLoser(behaviour, loser | 2);

    PoseWinnerLocal::AimCamera(winner);

    if (GetSlot(winner | 2)->present) PoseWinnerLocal::Repose(behaviour, winner | 2, 1, 0);

    // A Fame Stone, the player's own or the alliance's, cheers the winner.
    if (w.kind == 1 && w.fighter >= 0 && w.fighter < 4 && Game::GetTreasureCount(w.fighter, PoseWinnerLocal::kFameStone) != 0)
        QXFramework::PlaySE(PoseWinnerLocal::kCheerSound);
}

} // namespace Battle
