/*
 * The kind stays 0 until other code writes it.
 */
#include "game/standins/CurrentSquareKind.h"

namespace Game {

std::int32_t CurrentSquareKind = 0;

void UpdateCurrentSquareKind(GameBehaviour&) {}

} // namespace Game
