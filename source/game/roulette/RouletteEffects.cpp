/*
 * Keeps one shared copy of each look in two slots, indexed by style. Loading, emptying and reading
 * all take the same mutex, so a reader sees both slots before or after a change, not in between.
 */
#include "game/roulette/RouletteEffects.h"

#include "graphics_core/2d/SpriteAnime.h"

namespace Game {

namespace RouletteEffectsLocal {

constexpr std::array<const char*, 2> kPaths{"/Field/Effect/EFFECT10_00.spranm",
                                            "/Field/Effect/EFFECT11_00.spranm"};

std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> s_slots;

} // namespace RouletteEffectsLocal

std::mutex RouletteEffectMutex;

void PreloadRouletteEffects() {
    std::lock_guard lock(RouletteEffectMutex);
    for (std::size_t i = 0; i < RouletteEffectsLocal::s_slots.size(); ++i)
        if (!RouletteEffectsLocal::s_slots[i]) RouletteEffectsLocal::s_slots[i] = QX2D::SpriteAnime::Create(RouletteEffectsLocal::kPaths[i]);
}

void ReleaseRouletteEffects() {
    std::lock_guard lock(RouletteEffectMutex);
    for (auto& slot : RouletteEffectsLocal::s_slots)
        slot.reset();
}

// Returns a copy of the pointers, so a caller's looks stay alive after ReleaseRouletteEffects has
// emptied the slots.
std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> GetRouletteEffects() {
    std::lock_guard lock(RouletteEffectMutex);
    return RouletteEffectsLocal::s_slots;
}

} // namespace Game
