// The state of the direction of one action that its parts share: the two script positions, the
// phase of the blow in flight, the finishing replay's stage, the pause, the restore code of the blow
// and the knock-back factor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

// One object thrown by a direction script.
struct ImageEntry {
    std::uint8_t used = 0;
    // 1 while the object flies.
    std::uint8_t moving = 0;
    // Its trail's entry in the image-object table.
    std::int32_t imageObject = -1;
    std::int32_t damage = 0;
    std::int32_t landingSound = 0;
    // The hit phase the landing reports.
    std::int32_t kind = 0;
    std::shared_ptr<QXFramework::S3DObject> model;
    std::array<float, 3> landing{};
};
inline constexpr int kImageEntries = 8;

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
};

// The direction of the running action.
extern DirectionState Direction;

} // namespace Battle
