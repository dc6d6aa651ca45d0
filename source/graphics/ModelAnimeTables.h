// The animation tables of the battle figures: for every enemy, boss and player model, how many of
// the model file's consecutive animations belong to each motion kind. The model files do not mark
// where one kind ends; these rows do. A model turns its row into a count and a first animation index
// per motion slot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QX3D {

// One group of a row: count consecutive animations of the file are of kind.
struct AnimePair {
    std::int32_t count;
    std::int32_t kind;
};
using AnimeRow = std::vector<AnimePair>;

inline constexpr std::size_t kEnemyRows = 150;
inline constexpr std::size_t kBossRows = 85;
inline constexpr std::size_t kPlayerRows = 9;
inline constexpr std::size_t kEnemySlots = 10;
inline constexpr std::size_t kPlayerSlots = 28;

// Kind -> motion slot.
inline constexpr std::array<std::int32_t, kEnemySlots> EnemyKindToSlot = {6, 8, 7, 4, 1, 2, 5, 3, 9, 0};
inline constexpr std::array<std::int32_t, kPlayerSlots> PlayerKindToSlot = {
    27, 9, 10, 11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 15, 16, 17, 18, 19, 20, 7, 6, 3, 4, 8, 5, 2, 1, 0};

const std::array<AnimeRow, kEnemyRows>& EnemyAnimeTable();
const std::array<AnimeRow, kBossRows>& BossAnimeTable();
const std::array<AnimeRow, kPlayerRows>& PlayerAnimeTable();

// The row of a figure number taken from a model file; null for a number outside the table.
const AnimeRow* FindEnemyAnimeRow(std::int32_t number);
const AnimeRow* FindBossAnimeRow(std::int32_t number);
const AnimeRow* FindPlayerAnimeRow(std::int32_t number);

// Count and first animation index per motion slot; absent kinds keep 0 and 0.
template <std::size_t Slots> struct AnimeSlots {
    std::array<std::int32_t, Slots> count{};
    std::array<std::int32_t, Slots> first{};
    std::int32_t total = 0; // animations the row names
    // The animation a model starts on: the first of slot 0.
    std::int32_t Start() const { return first[0]; }
};

// Reads a row through a kind map. False, with the slots left empty, when a kind lies outside the map
// or, with animationCount 0 or more, the row names more animations than the model has.
template <std::size_t Slots>
bool ReadAnimeRow(const AnimeRow& row, const std::array<std::int32_t, Slots>& kindToSlot, std::int32_t animationCount,
                  AnimeSlots<Slots>& out) {
    AnimeSlots<Slots> slots;
    for (const AnimePair& pair : row) {
        if (pair.kind < 0 || static_cast<std::size_t>(pair.kind) >= Slots || pair.count < 0) return false;
        const auto slot = static_cast<std::size_t>(kindToSlot[static_cast<std::size_t>(pair.kind)]);
        slots.count[slot] = pair.count;
        slots.first[slot] = slots.total;
        slots.total += pair.count;
    }
    if (animationCount >= 0 && slots.total > animationCount) return false;
    out = slots;
    return true;
}

} // namespace QX3D
