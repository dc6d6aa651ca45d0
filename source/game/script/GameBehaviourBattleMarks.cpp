// The board's battle marks on the board map the game shows.
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/rules/BattleMarks.h"
#include "game/script/GameBehaviour.h"

namespace Game {

void GameBehaviour::UpdateBattleMarks(int excluded) {
    GameMain* game = GameMain::Current();
    MarkBattles(LoadedBoardCells(game ? &game->GetMain() : nullptr), LoadedMapId, excluded);
}

} // namespace Game
