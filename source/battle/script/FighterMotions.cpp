/*
 * Measures how many motions a model's group holds, which the direction scripts take as their
 * budget of animation steps, and picks out the rows that throw. A monster row is tried as an enemy
 * model first, then mapped to a boss list index.
 */
#include "battle/script/FighterMotions.h"

#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/EnemyModel.h"

#include <array>

namespace Battle {

namespace FighterMotionsLocal {

// The boss model list index of a monster row, -1 when the row has no boss model.
int BossIndex(int row) {
    if (row >= 150 && row <= 178) return row - 150;
    // The boss list has no gaps while the rows do: row 178 gives 28, row 180 gives 29, row 200
    // gives 31.
    if (row == 180 || row == 181) return 29 + row - 180;
    if (row >= 200 && row <= 253) return 31 + row - 200;
    if (row == 254 || row == 255) return 2; // drawn as B152
    return -1;
}

template <std::size_t N>
int GroupCount(const QX3D::AnimationList& list, const std::array<std::int32_t, N>& slots, int group) {
    if (group < 0 || std::size_t(group) >= N) return 0;
    std::array<std::int32_t, N> counts{}, starts{};
    QX3D::BuildActionTable(list, slots, &counts, &starts);
    return counts[std::size_t(group)];
}

} // namespace FighterMotionsLocal

int ClassMotionCount(int type, int group) {
    return FighterMotionsLocal::GroupCount(QX3D::PlayerAnimationList(type), QX3D::kPlayerKindSlots, group);
}

int MonsterMotionCount(int row, int group) {
    if (row >= 0 && row < QX3D::kEnemyModels)
        return FighterMotionsLocal::GroupCount(QX3D::EnemyAnimationList(row), QX3D::kEnemyKindSlots, group);
    const int boss = FighterMotionsLocal::BossIndex(row);
    // As a budget, -1 means unlimited steps, while 0 turns every beat into a pause.
    if (boss < 0) return -1;
    return FighterMotionsLocal::GroupCount(QX3D::BossAnimationList(boss), QX3D::kEnemyKindSlots, group);
}

bool MonsterThrows(int row) {
    if (row >= 0 && row < QX3D::kEnemyModels) {
        const int figure = row % 50;
        return figure == 40 || figure == 43 || figure == 45;
    }
    const int boss = FighterMotionsLocal::BossIndex(row);
    // These are boss list indexes, not rows: 14 is row 164.
    return boss == 14 || boss == 45 || boss == 63 || boss == 81;
}

} // namespace Battle
