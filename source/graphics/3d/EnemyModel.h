// Enemy and boss fighters: animated models whose animations are grouped into ten action slots.
#pragma once

#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/AnimeModel.h"

#include <array>

namespace QX3D {

// Action slot of each motion kind, enemies and bosses.
inline constexpr std::array<std::int32_t, 10> kEnemyKindSlots{6, 8, 7, 4, 1, 2, 5, 3, 9, 0};
// Action slot of each motion kind, players.
inline constexpr std::array<std::int32_t, 28> kPlayerKindSlots{
    27, 9, 10, 11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 15, 16, 17, 18, 19, 20, 7, 6, 3, 4, 8, 5, 2, 1, 0};

class EnemyModel : public AnimeModel {
public:
    static std::shared_ptr<AnimeModelData> LoadData(std::int32_t enemy);
    static std::string EnemyPath(std::int32_t enemy);
    // Applies the outline and draw setup of an enemy to freshly built data.
    static void Setup(AnimeModelData& data, std::int32_t enemy);
    static std::shared_ptr<EnemyModel> Create(std::shared_ptr<AnimeModelData> data);

    std::array<std::int32_t, 10> counts{};
    std::array<std::int32_t, 10> starts{};

protected:
    EnemyModel(std::shared_ptr<AnimeModelData> data, const AnimationList& list);

private:
    struct CreateHelper;
};

// Fills counts and starts by slot from a list of (count, kind); false when a kind has no slot.
template <std::size_t N>
bool BuildActionTable(const AnimationList& list, const std::array<std::int32_t, N>& slots,
                      std::array<std::int32_t, N>* counts, std::array<std::int32_t, N>* starts) {
    counts->fill(0);
    starts->fill(0);
    std::int32_t sum = 0;
    bool ok = true;
    for (const auto& [count, kind] : list) {
        if (kind < 0 || static_cast<std::size_t>(kind) >= N) {
            ok = false;
            continue;
        }
        const auto slot = static_cast<std::size_t>(slots[static_cast<std::size_t>(kind)]);
        (*counts)[slot] = count;
        (*starts)[slot] = sum;
        sum += count;
    }
    return ok;
}

} // namespace QX3D
