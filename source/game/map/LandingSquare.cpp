/*
 * Runs the landing rules on the loaded map's cells and passes DamageValue along to them.
 */
#include "game/map/LandingSquare.h"

#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/SquareChecks.h"

namespace Game {

int CheckLandingSquare(const QXFramework::Main* main, int flag) {
    return CheckLandingSquareOn(LoadedBoardCells(main), flag, LoadedMapId, DamageValue);
}

} // namespace Game
