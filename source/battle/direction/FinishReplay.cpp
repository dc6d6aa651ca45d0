/*
 * Plays a blow several times over by saving the scene once and putting it back before each further
 * pass. AdvanceFinishReplay moves Direction.finishStage from 1 through 2, 3 and 5 to 6: stage 1
 * takes the snapshot, the ends of stages 2 and 3 set a new camera and restore, and the end of
 * stage 5 returns to normal speed. Because the script positions and the hit phase are restored
 * with the models, the scripts themselves act out the blow again. The caller keeps stepTimer
 * between frames, and Direction.snapshot holds the saved scene.
 */
#include "battle/direction/FinishReplay.h"

#include "battle/direction/SlotModelAccess.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/magic/BtMagic.h"
#include "battle/state/DirectionState.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace FinishReplayLocal {

// The priority of the battle's model objects in Main's 3D list.
constexpr std::int32_t kModelPriority = 0x40000;

QXFramework::Main* MainOf(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return behaviour ? behaviour->GetMain() : nullptr;
}

void Remove(QXFramework::Main* main, const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (!object) return;
    if (QXFramework::Main* own = object->GetMain()) own->RemoveObject3D(object);
    else if (main) main->RemoveObject3D(object);
}

} // namespace FinishReplayLocal

ModelPose SaveModelPose(const std::shared_ptr<QXFramework::S3DObject>& object) {
    ModelPose pose;
    if (!object || !object->GetModel() || !object->GetModel()->coordinate) return pose;
    const QX3D::Model& model = *object->GetModel();
    pose.saved = true;
    pose.position = model.coordinate[0].position;
    pose.rotation = model.coordinate[0].rotation;
    pose.scale = model.coordinate[0].scale;
    // The outline is kept in light 0, with its offset in the direction field. Only three
    // components are saved, and only those are written back.
    for (int i = 0; i < 3; ++i) {
        pose.outlineOffset[std::size_t(i)] = object->lights[0].direction[std::size_t(i)];
        pose.outlineColour[std::size_t(i)] = object->lights[0].colour[std::size_t(i)];
    }
    pose.animeMode = object->animeMode;
    // Play position exists only on an AnimeModel; LoadModelPose restores it only when animated was
    // set here.
    if (const auto* anime = dynamic_cast<const QX3D::AnimeModel*>(&model)) {
        pose.animated = true;
        pose.stopped = anime->stopped;
        pose.loop = anime->loop;
        pose.animation = std::int32_t(anime->animation);
        pose.keyFrame = std::int32_t(anime->keyFrame);
        pose.tick = anime->tick;
        pose.countdown = anime->countdown;
    }
    return pose;
}

void LoadModelPose(const std::shared_ptr<QXFramework::S3DObject>& object, const ModelPose& pose) {
    // An unfilled pose is ignored, so an object that had no model at the snapshot is not
    // overwritten with default values.
    if (!pose.saved || !object || !object->GetModel() || !object->GetModel()->coordinate) return;
    QX3D::Model& model = *object->GetModel();
    model.coordinate[0].position = pose.position;
    model.coordinate[0].rotation = pose.rotation;
    model.coordinate[0].scale = pose.scale;
    model.matrixDirty = 1;
    for (int i = 0; i < 3; ++i) {
        object->lights[0].direction[std::size_t(i)] = pose.outlineOffset[std::size_t(i)];
        object->lights[0].colour[std::size_t(i)] = pose.outlineColour[std::size_t(i)];
    }
    if (auto* anime = dynamic_cast<QX3D::AnimeModel*>(&model); anime && pose.animated) {
        QX3D::AnimeModel::PlayState state;
        state.stopped = pose.stopped;
        state.loop = pose.loop;
        state.animation = pose.animation;
        state.keyFrame = pose.keyFrame;
        state.tick = pose.tick;
        state.countdown = pose.countdown;
        anime->SetAnime(state);
    }
    // Through SetAnimeMode, so that the model's pause follows the restored mode: a motion that
    // froze at its end after the snapshot plays on again.
    object->SetAnimeMode(pose.animeMode);
}

void TakeFinishSnapshot() {
    FinishSnapshot& snapshot = Direction.snapshot;
    snapshot.taken = true;
    // Copying the entries copies their shared pointers, so a thrown model stays alive in the
    // snapshot even after ClearImageEntry has dropped it and taken it out of Main.
    snapshot.images = Direction.images;
    snapshot.trails = Direction.trails;
    snapshot.slots = State().slots;
    snapshot.hitPhase = Direction.hitPhase;
    snapshot.actorScript = Direction.actorScript;
    snapshot.otherScript = Direction.otherScript;
    BtMagic::Instance().KeepControls(false);
    for (int slot = 0; slot < kBattleSlots; ++slot)
        snapshot.slotPoses[std::size_t(slot)] = SaveModelPose(SlotObject(slot));
    for (int i = 0; i < kImageEntries; ++i) {
        const ImageEntry& entry = Direction.images[std::size_t(i)];
        snapshot.imagePoses[std::size_t(i)] = entry.used ? SaveModelPose(entry.model) : ModelPose();
    }
}

void RestoreFinishSnapshot(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    FinishSnapshot& snapshot = Direction.snapshot;
    if (!snapshot.taken) return;
    QXFramework::Main* main = FinishReplayLocal::MainOf(behaviour);
    // What was thrown or drawn since the snapshot leaves the scene.
    for (ImageEntry& entry : Direction.images) {
        if (entry.used && entry.imageObject >= 0) RemoveImageObject(behaviour, entry.imageObject);
        // Models that the snapshot also holds leave Main here too; the last loop adds them again.
        FinishReplayLocal::Remove(main, entry.model);
    }
    for (std::size_t slot = 0; slot < std::size_t(kBattleSlots); ++slot)
        for (std::size_t i = 0; i < 2; ++i) {
            const std::int32_t now = Direction.trails[slot][i];
            // A trail that the snapshot also names stays in the scene. With 12 saved, a current 15
            // is removed and a current 12 is kept; a negative value means no trail.
            if (now >= 0 && now != snapshot.trails[slot][i]) RemoveImageObject(behaviour, now);
        }
    // Runs before the saved state is written back, so nothing it resets can overwrite the restored
    // records.
    ResetMagicEffects(behaviour);
    Direction.images = snapshot.images;
    Direction.trails = snapshot.trails;
    State().slots = snapshot.slots;
    Direction.hitPhase = snapshot.hitPhase;
    Direction.actorScript = snapshot.actorScript;
    Direction.otherScript = snapshot.otherScript;
    BtMagic::Instance().KeepControls(true);
    for (int slot = 0; slot < kBattleSlots; ++slot)
        LoadModelPose(SlotObject(slot), snapshot.slotPoses[std::size_t(slot)]);
    for (int i = 0; i < kImageEntries; ++i) {
        ImageEntry& entry = Direction.images[std::size_t(i)];
        if (!entry.used || !entry.model) continue;
        LoadModelPose(entry.model, snapshot.imagePoses[std::size_t(i)]);
        // Added only while the model has no Main, which avoids a second entry in the 3D list.
        if (main && !entry.model->GetMain()) main->AddObject3D(entry.model, -1, FinishReplayLocal::kModelPriority);
    }
}

void AdvanceFinishReplay(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const PL_ODER& action,
                         int& stepTimer) {
    switch (Direction.finishStage) {
    case 1:
        TakeFinishSnapshot();
        stepTimer = SpeedScale(10);
        Direction.finishStage = 2;
        return;
    case 2:
    case 3:
    case 5:
        // The timer runs only on the frames of the blow itself.
        if (Direction.hitPhase != 2 || --stepTimer > 0) return;
        break;
    default: return;
    }
    switch (Direction.finishStage) {
    case 2:
        SetCameraBetweenSlots(0, 350, 3000.0f, action.actingSide, action.otherSide);
        RestoreFinishSnapshot(behaviour);
        stepTimer = SpeedScale(10);
        Direction.finishStage = 3;
        break;
    case 3:
        MoveCameraToSlot(action.defenderSlot, 11, 350, 1000.0f, -1);
        RestoreFinishSnapshot(behaviour);
        // Slow motion: the battle advances every 4th frame (model speed factor 1).
        SetBattleSpeed(4);
        stepTimer = SpeedScale(20);
        // Goes straight to 5, because stage 4 has no case in this function and would stop the
        // replay.
        Direction.finishStage = 5;
        break;
    default:
        SetBattleSpeed(kBattleSpeed);
        // Stage 6 has no case above, so the replay ends here; script shots stay held back while
        // the stage remains at 3 or more.
        Direction.finishStage = 6;
        break;
    }
}

} // namespace Battle
