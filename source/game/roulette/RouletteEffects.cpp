#include "game/roulette/RouletteEffects.h"

#include "graphics_core/2d/SpriteAnime.h"

namespace Game {

namespace {

constexpr std::array<const char*, 2> kPaths{"/Field/Effect/EFFECT10_00.spranm",
                                            "/Field/Effect/EFFECT11_00.spranm"};

std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> s_slots;

} // namespace

std::mutex RouletteEffectMutex;

void PreloadRouletteEffects() {
    std::lock_guard lock(RouletteEffectMutex);
    for (std::size_t i = 0; i < s_slots.size(); ++i)
        if (!s_slots[i]) s_slots[i] = QX2D::SpriteAnime::Create(kPaths[i]);
}

void ReleaseRouletteEffects() {
    std::lock_guard lock(RouletteEffectMutex);
    for (auto& slot : s_slots)
        slot.reset();
}

std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> GetRouletteEffects() {
    std::lock_guard lock(RouletteEffectMutex);
    return s_slots;
}

} // namespace Game
