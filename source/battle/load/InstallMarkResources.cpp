/*
 * Hands the mark objects in Resources() to the behaviour's sprite and model entries, then points
 * battle animations at their motion groups. It has to run after the Mark loader's install, which
 * fills those resources.
 */
#include "battle/load/InstallMarkResources.h"

#include "battle/load/BattleResources.h"
#include "battle/present/BattleModels.h"
#include "framework/script/Behaviour.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"

#include <array>

namespace Battle {
namespace InstallMarkResourcesLocal {

// The motion groups of battle animations 39-46 (each at motion index 0).
constexpr std::array<int, 8> kMarkAnimationGroups = {0, 0, 1, 2, 0, 0, 0, 1};

} // namespace InstallMarkResourcesLocal

void InstallMarkResources(QXFramework::Behaviour& behaviour) {
    BattleResources& r = Resources();
    for (std::size_t i = 0; i < r.markSprites.size(); ++i)
        if (i < behaviour.GetSpriteAnimes().size()) behaviour.SetSpriteAnime(i, std::move(r.markSprites[i]));
    const std::size_t first = kFirstMarkModelEntry;
    if (first < behaviour.GetModels().size()) behaviour.SetModelData(first, std::move(r.markModel));
    for (std::size_t i = 0; i < r.markEffectModels.size(); ++i)
        if (first + 1 + i < behaviour.GetModels().size())
            behaviour.SetModelData(first + 1 + i, std::move(r.markEffectModels[i]));
    // An object whose entry the behaviour lacks was handed to nobody; this reset lets it go.
    r.markSprites = {};
    r.markModel.reset();
    r.markEffectModels = {};
    // Animation 41 is i = 2 and so takes group 1.
    for (std::size_t i = 0; i < InstallMarkResourcesLocal::kMarkAnimationGroups.size(); ++i)
        SetAnimeEntry(kFirstMarkAnimation + int(i), InstallMarkResourcesLocal::kMarkAnimationGroups[i], 0);
}

} // namespace Battle
