// The two looks of the roulette, "/Field/Effect/EFFECT10_00.spranm" (the normal look) and
// "EFFECT11_00.spranm" (the Cash Spin look), loaded once per process and shared by every roulette.
// Their sequences: 0 the ring, 1-7 the small numbers 0-6, 8 the needle, 9-15 the large numbers 0-6.
#pragma once

#include <array>
#include <memory>
#include <mutex>

namespace QX2D {
class SpriteAnime;
}

namespace Game {

// Guards the two slots; the board preload fills them on the loader thread.
extern std::mutex RouletteEffectMutex;

// Loads each look into its slot when the slot is empty.
void PreloadRouletteEffects();
// Empties both slots (game shutdown).
void ReleaseRouletteEffects();
// The two looks, by style (a slot that could not be loaded is empty).
std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> GetRouletteEffects();

} // namespace Game
