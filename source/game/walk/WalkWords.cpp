/*
 * Holds the step request, its outcome and four initially empty swamp records.
 */
#include "game/walk/WalkWords.h"

namespace Game {

std::int32_t StepButtons = 0;
std::int32_t StepResult = 0;
std::array<SwampStep, 4> SwampRecord{};

} // namespace Game
