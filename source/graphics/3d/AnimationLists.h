// Which animations of a fighter's model file belong to which motion kind: per enemy, boss and
// player model a list of (count, kind) pairs in file order. The model loaders build their action
// tables from these lists, and the data generator writes the model files from the same lists, so
// that files and tables always agree.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace QX3D {

using AnimationList = std::vector<std::pair<std::int32_t, std::int32_t>>; // {count, kind}

inline constexpr int kEnemyModels = 150;
inline constexpr int kBossModels = 85;
inline constexpr int kPlayerModels = 9;

// Empty for a number outside the table.
const AnimationList& EnemyAnimationList(int enemy);
const AnimationList& BossAnimationList(int boss);
const AnimationList& PlayerAnimationList(int player);

// The number of animations a list claims.
int AnimationCount(const AnimationList& list);

// A run of consecutive animations of a model file.
struct AnimationRange {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// The motion kind that holds a player figure's four ending poses.
inline constexpr std::int32_t kEndingPoseKind = 0;

// Where a player model's file keeps the four poses of the ending ceremony: the kind-0 group of its
// row, or for the doll, whose row has no kind 0, the four animations after those its row claims.
// Empty for a number outside the table.
AnimationRange PlayerEndingPoses(int player);

// The number of animations in a player model's file: those its row claims and the ending poses
// kept after them.
int PlayerFileAnimationCount(int player);

} // namespace QX3D
