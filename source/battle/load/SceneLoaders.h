// The battle's scene loaders other than the fighter models: each lists itself in the loader list,
// reads its files on its thread and, once the game thread has seen it finished, makes its objects
// into the battle resources (BattleResources.h), in the order of its table. A missing or damaged
// file leaves its entry empty with an error line naming the file.
#pragma once

namespace Battle {

// The three icon sprite animations.
void StartIconRead();
// The stage object of the stage number.
void StartBattleMapRead(int stage);
// Coin model and sprites, the coin dictionaries, the death and revival effects, the next
// backgrounds.
void StartCoinRead();
// The mark sprites, the mark model and effect models, the digits.
void StartMarkRead();
// The flower and level sprites and the text model.
void StartMojiRead();

// What the preload of a battle starts: Icon, BattleMap (the stage number) and Coin, in that order.
void StartPreloadReads(int stage);

} // namespace Battle
