/*
 * Tests a square on the loaded map and splits the answer in two: SquareEntryResult tells whether
 * the fighter may stop.
 */
#include "game/map/CheckMasuEntry.h"

#include "game/map/BoardMap.h"
#include "game/map/CoMasuMsg.h"
#include "game/mode/GameFlags.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"

namespace Game {

std::int32_t SquareEntryResult = 0;

bool CheckMasuEntry(GameBehaviour& behaviour, int direction, int column, int row, int mode) {
    const int answer =
        CheckSquareEntry(LoadedBoardCells(behaviour.GetMain()), direction, column, row, mode, LoadedMapId);
    SquareEntryResult = answer == 0 ? 0 : -1;
    // A positive answer is the text id of the reason, which CoMasuMsg shows; a negative one
    // refuses without a text, even in mode 0.
    if (answer <= 0 || mode != kEntryShowReason) return false;
    return behaviour.StartCo(GameBehaviour::MakeCo<CoMasuMsg>(answer));
}

} // namespace Game
