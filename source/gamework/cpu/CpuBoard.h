// What the computer player's routines read of the board the game shows: the shown map, the cells of
// the loaded map, the kind of a square of the destination list, the rock blocks around a search,
// the pocket tests, and the frequent questions about the current player.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/BoardCells.h"

namespace GameWork {

class Param;
class PlayerParam;

namespace CpuBoard {

// The number of the board map on screen (0-3 the continent maps, 4 and above special areas).
int ShownMap();
// The loaded map's cells (invalid when no map is shown or the behaviour is not on the board).
Game::BoardCells Cells(const QXFramework::Behaviour::Ptr& behaviour);
// The kind of destination i of the destination list, 0 for an entry off the grid.
int DestKind(const Game::BoardCells& cells, int i);
// Rock blocks of the board behaviour, and the current square kind refreshed.
void ApplyRocks(const QXFramework::Behaviour::Ptr& behaviour);
void RestoreRocks(const QXFramework::Behaviour::Ptr& behaviour);
void RefreshSquareKind(const QXFramework::Behaviour::Ptr& behaviour);

// Whether the player holds item id in any pocket slot; whether it holds one it may use now.
bool Holds(const PlayerParam& player, int id);
bool HoldsUsable(int player, int id);
// Whether the acting player may use item id now.
bool Usable(int id);
// The player is on a continent map while the world is dark.
bool InTheDark();
// Items may be used this turn (a held item and item points above 0).
bool ItemsAllowed(const PlayerParam& player);
// Shops are open to the fighter (not a Sunday, no shop-closing event or spell, not wanted).
bool ShopsOpen(const Param& fighter);
// The open villages (those of the areas the story has opened), 0-54.
int OpenVillageCount();
// The number of open continents, 0-9.
int OpenContinentCount();

} // namespace CpuBoard

} // namespace GameWork
