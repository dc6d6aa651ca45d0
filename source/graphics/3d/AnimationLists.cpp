#include "graphics/3d/AnimationLists.h"

#include <algorithm>
#include <array>

namespace QX3D {
namespace AnimationListsLocal {

// Enemy rows 0-49; rows 50-99 and 100-149 repeat them. Kinds 4, 8 and 9 have one animation, kind 6
// three, kind 3 two or three; the others vary. A few figures have no kind 7.
AnimationList EnemyRow(int n) {
    if (n == 0) return {{4, 0}, {6, 1}, {4, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}, {6, 7}, {1, 8}, {1, 9}};
    if (n == 9) return {{4, 0}, {4, 1}, {9, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}, {1, 8}, {1, 9}};
    const int a = 2 + n % 4, b = 3 + n % 5, c = 3 + n % 11, d = 2 + n % 2, e = 1 + n % 3, f = 2 + n % 5;
    if (n % 7 == 3) return {{a, 0}, {b, 1}, {c, 2}, {d, 3}, {1, 4}, {e, 5}, {3, 6}, {1, 8}, {1, 9}};
    return {{a, 0}, {b, 1}, {c, 2}, {d, 3}, {1, 4}, {e, 5}, {3, 6}, {f, 7}, {1, 8}, {1, 9}};
}

// Boss rows 0-30; rows 31-48, 49-66 and 67-84 repeat rows 0-17, row 23 repeats row 4.
AnimationList BossRow(int n) {
    if (n >= 31) return BossRow((n - 31) % 18);
    if (n == 23) return BossRow(4);
    if (n == 0) return {{5, 0}, {6, 1}, {10, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}, {3, 7}, {1, 8}, {1, 9}};
    if (n == 25) return {{2, 7}, {1, 9}};
    if (n == 30) return {{4, 0}, {3, 1}, {7, 2}, {2, 3}, {1, 4}, {3, 6}, {1, 8}, {1, 9}};
    const int a = 3 + n % 3, b = 3 + n % 4, c = 4 + n % 10, d = 2 + n % 2, e = 1 + n % 3, f = 2 + n % 3;
    return {{a, 0}, {b, 1}, {c, 2}, {d, 3}, {1, 4}, {e, 5}, {3, 6}, {f, 7}, {1, 8}, {1, 9}};
}

// Players: kinds 0-5 four animations, 19 and 20 two, 21-23 three, 24 two or three, 25 and 26 one,
// 27 three; kinds 6-18 between 2 and 10. Figure 8 (the doll) has only a few kinds.
AnimationList PlayerRow(int n) {
    static constexpr std::array<int, 28> first{4, 4, 4, 4, 4, 4, 2, 6, 5, 4, 5, 7, 4, 5,
                                               4, 8, 7, 4, 4, 2, 2, 3, 3, 3, 2, 1, 1, 3};
    if (n == 8) return {{4, 2}, {6, 8}, {10, 14}, {2, 20}, {3, 21}, {3, 22}, {3, 23}, {1, 26}, {3, 27}};
    AnimationList row;
    for (int kind = 0; kind < 28; ++kind) {
        int count = first[static_cast<std::size_t>(kind)];
        if (n > 0 && kind >= 6 && kind <= 18) count = 2 + (count + n + kind) % 9;
        if (n > 0 && kind == 24) count = 2 + n % 2;
        row.push_back({count, kind});
    }
    return row;
}

// The figures of the sword fighters carry the four sword-skill motions in their first kind: enemy
// figures 18, 21, 31, 33, 34 and 40 (models 40, 81, 83, 118, 121 and 134 among them) and boss rows
// 12 and 21 (models 21 and 43 among them); the rows that repeat them repeat the motions too.
constexpr int kSwordMotions = 4;
constexpr std::array<int, 6> kSwordEnemies{18, 21, 31, 33, 34, 40};
constexpr std::array<int, 2> kSwordBosses{12, 21};

template <std::size_t N> AnimationList WithSwordMotions(AnimationList row, int n, const std::array<int, N>& figures) {
    if (std::find(figures.begin(), figures.end(), n) == figures.end()) return row;
    for (auto& [count, kind] : row)
        if (kind == 0) count = std::max(count, kSwordMotions);
    return row;
}

template <int N, class F> std::array<AnimationList, N> Build(F row) {
    std::array<AnimationList, N> out;
    for (int i = 0; i < N; ++i)
        out[static_cast<std::size_t>(i)] = row(i);
    return out;
}

const AnimationList& Pick(const auto& table, int n) {
    static const AnimationList none;
    return n >= 0 && static_cast<std::size_t>(n) < table.size() ? table[static_cast<std::size_t>(n)] : none;
}

} // namespace AnimationListsLocal

const AnimationList& EnemyAnimationList(int enemy) {
    static const auto table = AnimationListsLocal::Build<kEnemyModels>([](int n) {
        return AnimationListsLocal::WithSwordMotions(AnimationListsLocal::EnemyRow(n % 50), n % 50, AnimationListsLocal::kSwordEnemies);
    });
    return AnimationListsLocal::Pick(table, enemy);
}

const AnimationList& BossAnimationList(int boss) {
    static const auto table = AnimationListsLocal::Build<kBossModels>([](int n) {
        const int repeated = n >= 31 ? (n - 31) % 18 : n;
        return AnimationListsLocal::WithSwordMotions(AnimationListsLocal::BossRow(n), repeated, AnimationListsLocal::kSwordBosses);
    });
    return AnimationListsLocal::Pick(table, boss);
}

const AnimationList& PlayerAnimationList(int player) {
    static const auto table = AnimationListsLocal::Build<kPlayerModels>(AnimationListsLocal::PlayerRow);
    return AnimationListsLocal::Pick(table, player);
}

AnimationRange PlayerEndingPoses(int player) {
    const AnimationList& row = PlayerAnimationList(player);
    std::int32_t first = 0;
    for (const auto& [count, kind] : row) {
        if (kind == kEndingPoseKind) return {first, count};
        first += count;
    }
    // A row without the kind: the file keeps the poses after the animations of the row.
    static constexpr std::array<std::int32_t, kPlayerModels> kPosesAfterRow{0, 0, 0, 0, 0, 0, 0, 0, 4};
    if (player < 0 || player >= kPlayerModels) return {};
    return {first, kPosesAfterRow[static_cast<std::size_t>(player)]};
}

int PlayerFileAnimationCount(int player) {
    const AnimationRange poses = PlayerEndingPoses(player);
    return std::max(AnimationCount(PlayerAnimationList(player)), poses.first + poses.count);
}

int AnimationCount(const AnimationList& list) {
    int n = 0;
    for (const auto& [count, kind] : list)
        n += count;
    return n;
}

} // namespace QX3D
