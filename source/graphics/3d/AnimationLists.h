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

} // namespace QX3D
