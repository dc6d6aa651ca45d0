// The stage and the music of the next battle from the running game: the board's square code for the
// battle, the season, the game mode, the village records, the current player's remembered music,
// the options and the fighters' records. These are the defaults of Battle::Makers::battleStage and
// Battle::Makers::battleMusic, which Battle::PreloadBattleScene calls.
#pragma once

#include "battle/flow/BattleScene.h"

namespace Battle {

// The stage number 0-48 for Game::CurrentSquareKind (a seasonal square in a season outside 0-3
// keeps the stage of the last battle).
int ChooseStageOfBattle();
// The music number for the fighters of the battle on the stage; may draw once from CRandom (the
// option of a random music) and stores the choice in the current player's `zako_battle_bgm`.
int ChooseMusicOfBattle(int count, const FighterList& fighters, int stage);

} // namespace Battle
