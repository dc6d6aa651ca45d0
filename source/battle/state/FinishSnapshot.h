// The scene as it was when the finishing replay of a killing blow started: what the replay puts
// back before each further pass.
#pragma once

#include "battle/rules/state/BattleSlot.h"
#include "battle/state/ImageEntry.h"

#include <array>
#include <cstdint>

namespace Battle {

// The pose of one model object: its coordinate, its outline light and, for an animated model, the
// animation it was playing.
struct ModelPose {
    bool saved = false;
    std::array<float, 4> position{0, 0, 0, 1};
    std::array<float, 4> rotation{0, 0, 0, 1};
    std::array<float, 4> scale{1, 1, 1, 1};
    std::array<float, 3> outlineOffset{};
    std::array<float, 3> outlineColour{};
    bool animated = false;
    std::uint8_t stopped = 0;
    std::uint8_t loop = 0;
    std::int32_t animation = 0;
    std::int32_t keyFrame = 0;
    std::int32_t tick = 0;
    std::uint32_t countdown = 0;
    std::uint32_t animeMode = 0;
};

struct FinishSnapshot {
    bool taken = false;
    std::array<ImageEntry, kImageEntries> images{};
    std::array<std::array<std::int32_t, 2>, kBattleSlots> trails{};
    std::array<BattleSlot, kBattleSlots> slots{};
    std::int32_t hitPhase = 0;
    const std::int64_t* actorScript = nullptr;
    const std::int64_t* otherScript = nullptr;
    std::array<ModelPose, kBattleSlots> slotPoses{};
    std::array<ModelPose, kImageEntries> imagePoses{};
};

} // namespace Battle
