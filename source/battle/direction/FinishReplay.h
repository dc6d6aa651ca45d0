// The finishing replay of a killing blow: the snapshot of the scene when the replay starts, the
// restore before each further pass, and the stage machine that runs the passes.
#pragma once

#include "battle/rules/state/PL_ODER.h"
#include "battle/state/FinishSnapshot.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// The pose of a model object (nothing saved for an object without a model) and its restore.
ModelPose SaveModelPose(const std::shared_ptr<QXFramework::S3DObject>& object);
void LoadModelPose(const std::shared_ptr<QXFramework::S3DObject>& object, const ModelPose& pose);

// Copies the thrown objects, the trail references, the four slots, the hit phase, both script
// positions and every model's pose into Direction.snapshot, and keeps the effect player's records.
void TakeFinishSnapshot();
// Puts the scene of the snapshot back: the objects made since leave Main, the snapshot's return.
void RestoreFinishSnapshot(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

// One frame of the replay's stage machine (after both scripts were stepped); stepTimer is the
// direction's timer of the current stage.
void AdvanceFinishReplay(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const PL_ODER& action,
                         int& stepTimer);

} // namespace Battle
