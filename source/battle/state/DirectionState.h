// The state of the direction of one action that its parts share: the two script positions, the
// phase of the blow in flight, the finishing replay's stage and snapshot, the pause, the restore
// code of the blow, the knock-back factor, the thrown objects and the weapon trails.
#pragma once

#include "battle/state/FinishSnapshot.h"
#include "battle/state/ImageEntry.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct DirectionState {
    // Positions in the acting and the other slot's direction scripts; null when none runs.
    const std::int64_t* actorScript = nullptr;
    const std::int64_t* otherScript = nullptr;
    // 0 none, 1 glancing blow, 2 strike, 3 double knock-back, 4 received, 5 counter begins, 6 the
    // striker takes its own blow, 7 plain blow, 8 blow already handled.
    std::int32_t hitPhase = 0;
    // 0 none, 1 requested, 2, 3, 5 replay passes, 6 final pass.
    std::int32_t finishStage = 0;
    // Frames during which neither script is stepped.
    std::int32_t pauseFrames = 0;
    // The last result of Game::DamageFighter for this action (Game::DamageResult).
    std::int32_t restoreCode = 0;
    // 1.0 or 2.0.
    float knockBack = 1.0f;
    std::array<ImageEntry, kImageEntries> images{};
    // Two weapon-trail entries of the image-object table per slot; -1 none.
    std::array<std::array<std::int32_t, 2>, 4> trails{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
    // The scene when the finishing replay started (written only by TakeFinishSnapshot).
    FinishSnapshot snapshot{};
    // The counter model of a slot during its counter pose (slots 0 and 1 only).
    std::array<std::shared_ptr<QXFramework::S3DObject>, 4> counterModels{};
    // Blows whose damage reached the records in the running direction.
    std::int32_t appliedBlows = 0;
    // A caster whose magic ends in a weapon strike plays its attack script in place of its wait for
    // the magic's impact: the slot (-1 none) and that wait's word, where its cast script goes on
    // once the attack script has ended. A strike that the defence magic Bounce plays back from the
    // defender's side starts at the end of the defender's script and goes back there (mirrored).
    std::int32_t strikeSlot = -1;
    const std::int64_t* strikeFrom = nullptr;
    std::uint8_t strikeMirrored = 0;
    // 1 once the action's strike has been played.
    std::uint8_t strikeDone = 0;
};

// The direction of the running action.
extern DirectionState Direction;

} // namespace Battle
