// Stand-in of the effect player's smoke and dust: a ring of smoke puffs and the footstep dust of a
// moving fighter. No puff is made yet; the rings asked for are counted so that the callers' wiring
// can be checked.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <memory>

namespace Battle {

// A ring of smoke puffs (the data format that the direction scripts share).
struct MgcSmokeRing {
    // Centre in 1/4096 units.
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t spare = 0;
    std::int16_t radialSpeed = 0;
    std::int16_t normalSpeed = 0;
    std::int16_t lifetime = 0;
    // 1/4096 units.
    std::int16_t scale = 0;
    // Degrees between puffs; 360 or more gives one puff.
    std::int16_t angleStep = 360;
    std::int16_t radius = 0;
    std::uint8_t spriteEntry = 0;
    std::uint8_t spriteAnimation = 0;
    std::uint8_t alpha = 0;
    std::uint8_t mode = 0;
    // 0 a horizontal ring, otherwise vertical.
    std::int32_t plane = 0;
};

void EmitMgcSmoke(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const MgcSmokeRing& ring);
// The footstep dust of slot's moving model; counter counts its steps.
void StepDust(int& counter, const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);

// The rings emitted so far and the last one, for tests.
int EmittedSmokeRings();
const MgcSmokeRing& LastSmokeRing();

} // namespace Battle
