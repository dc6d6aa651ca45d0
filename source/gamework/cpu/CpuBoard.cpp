/*
 * Answers small questions about the shown board, the pockets and the turn, reading the game's
 * globals and the world record anew at each call and storing nothing. The rock and square-kind
 * calls go on to the board behaviour. Tests of usable goods go through the shared Goods instance,
 * while Holds looks at the pocket array itself.
 */
#include "gamework/cpu/CpuBoard.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/DestinationSearch.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <algorithm>

namespace GameWork::CpuBoard {

namespace CpuBoardLocal {

// Gives null for an empty pointer or a behaviour of another class, which turns the three
// forwarding calls below into no-ops.
Game::GameBehaviour* Board(const QXFramework::Behaviour::Ptr& behaviour) {
    return dynamic_cast<Game::GameBehaviour*>(behaviour.get());
}

} // namespace CpuBoardLocal

int ShownMap() {
    return Game::LoadedMapId;
}

Game::BoardCells Cells(const QXFramework::Behaviour::Ptr& behaviour) {
    if (!behaviour) return {};
    return Game::LoadedBoardCells(behaviour->GetMain());
}

int DestKind(const Game::BoardCells& cells, int i) {
    if (!cells.Valid() || i < 0 || i >= Game::DestCount) return 0;
    const int position = Game::DestList[static_cast<std::size_t>(i)];
    // The list can hold positions off the loaded grid; on a 10 by 8 map 79 is read and 80 yields
    // 0.
    if (position < 0 || position >= cells.columns * cells.rows) return 0;
    return cells.cells[position];
}

void ApplyRocks(const QXFramework::Behaviour::Ptr& behaviour) {
    if (auto* board = CpuBoardLocal::Board(behaviour)) board->ApplyRockBlocks();
}

void RestoreRocks(const QXFramework::Behaviour::Ptr& behaviour) {
    if (auto* board = CpuBoardLocal::Board(behaviour)) board->RestoreRockBlocks();
}

void RefreshSquareKind(const QXFramework::Behaviour::Ptr& behaviour) {
    if (auto* board = CpuBoardLocal::Board(behaviour)) board->UpdateCurrentSquareKind();
}

bool Holds(const PlayerParam& player, int id) {
    // The count is capped at the array's size, so the search can't run past the pocket; slots
    // beyond the count are ignored even if an id remains there.
    const auto held = player.item.begin() + std::min<unsigned>(player.n_item, player.item.size());
    return std::find(player.item.begin(), held, static_cast<unsigned>(id)) != held;
}

bool HoldsUsable(int player, int id) {
    return player >= 0 && player < 4 && Goods::GetInstance().FindGoods(player, kGoodsItem, id, 2) == 1;
}

bool Usable(int id) {
    Goods& goods = Goods::GetInstance();
    // The check leaves its verdict in the Goods instance, so the result must be read right after
    // it.
    goods.CheckUseItem(id, 2);
    return goods.GetUseResult() == 0;
}

bool InTheDark() {
    return ShownMap() < 4 && World().turn.dark != 0;
}

bool ItemsAllowed(const PlayerParam& player) {
    return player.n_item != 0 && Game::CpuUsePoints[0] > 0;
}

bool ShopsOpen(const Param& fighter) {
    const TURN& turn = World().turn;
    return turn.day != 6 && turn.w_event != Event::kWeekShopHoliday && turn.shop == 0 &&
           fighter.status[14] == 0;
}

int OpenVillageCount() {
    // The clamp lets callers use the result as a loop bound over the villages.
    return std::clamp(static_cast<int>(Game::AreaFirstVillage), 0, Game::kVillageCount);
}

int OpenContinentCount() {
    return std::clamp(static_cast<int>(Game::AreaIndex), 0, Game::kAreaCount);
}

} // namespace GameWork::CpuBoard
