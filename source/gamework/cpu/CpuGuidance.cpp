// The computer player's piece guidance: the destination search with the squares it must not enter
// struck out, the choice of a spinner item before the roll, and the walk to the chosen square.
#include "gamework/cpu/CoCpLeave.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/CpuSquareRules.h"

#include <algorithm>

namespace GameWork {

namespace CpuGuidanceLocal {

constexpr int kStatusNoItems = 10;
constexpr int kStatusNoRoll = 25;
// The reachable squares of a 10-step search below which extra dice are not worth an item.
constexpr int kSpinnerMinSquares = 5;
constexpr int kSpinnerSearchSteps = 10;

// Gives null for a null pointer as well as for a behaviour that isn't a board, so one check covers
// both.
Game::GameBehaviour* Board(const QXFramework::Behaviour::Ptr& behaviour) {
    return dynamic_cast<Game::GameBehaviour*>(behaviour.get());
}

} // namespace CpuGuidanceLocal

// Strikes the squares CpRejectSquare refuses out of DestList in place. The return value is false
// on every path, so there is nothing to wait for; the answer is in DestList and DestCount.
bool Cpu::CpGoPlace(int steps, int mode, const BehaviourPtr& behaviour) {
    Game::GameBehaviour* board = CpuGuidanceLocal::Board(behaviour);
    if (board == nullptr) {
        Game::DestCount = 0;
        return false;
    }
    board->GoPlace(-1, steps, mode);
    // The pass points the board cursor at each square it tests; the caller's cursor is kept.
    const Game::BoardSquare cursor = Game::BoardCursor;
    for (int index = 0; index < Game::DestCount;) {
        if (CpRejectSquare(index, behaviour) != -1) {
            ++index;
            continue;
        }
        // Closing the gap keeps the order, and index stays put because the next square has moved
        // into its slot: with 3 squares and index 1 struck out, the old square 2 is tested at 1.
        std::copy(Game::DestList.begin() + index + 1, Game::DestList.begin() + Game::DestCount,
                  Game::DestList.begin() + index);
        --Game::DestCount;
    }
    Game::BoardCursor = cursor;
    return false;
}

// Returns -1 to strike the square out and 0 to keep it; a bad index or board also gives 0. Moves
// the board cursor without putting it back, which CpGoPlace does after its pass.
int Cpu::CpRejectSquare(int index, const BehaviourPtr& behaviour) {
    SetOwnFighter();
    Game::GameBehaviour* board = CpuGuidanceLocal::Board(behaviour);
    if (board == nullptr || index < 0 || index >= Game::DestCount) return 0;
    const Game::BoardCells cells = CpuBoard::Cells(behaviour);
    if (!cells.Valid()) return 0;
    const std::int32_t cell = Game::DestList[static_cast<std::size_t>(index)];
    // Cells are numbered row by row: with 30 columns, cell 65 is x 5, y 2.
    Game::BoardCursor = {cell % cells.columns, cell / cells.columns};
    const int kind = cells.cells[cell];
    const int village = kind - 120;
    // Kind 123 looks up the owner of village 3; a square that is no village goes to the rule with
    // owner -1.
    const int owner = village >= 0 && village < WorldRecord::kVillageCount
                          ? static_cast<int>(World().villages[village].owner)
                          : -1;
    const bool rejected = CpuRejectsSquare(kind, *param, CurrentFighter(), World().turn, owner, [] {
        return Game::CollectTargets(5, 1, Game::LoadedMapId) == 0;
    });
    return rejected ? -1 : 0;
}

// The choice is left in chosenItem, and the return value is false either way. The search
// overwrites DestList and DestCount.
bool Cpu::CpChkByn(const BehaviourPtr& behaviour) {
    SetOwnFighter();
    if (behaviour == nullptr || playerParam == nullptr || chosenItem != -1) return false;
    const auto& status = param->status;
    if (status[CpuGuidanceLocal::kStatusNoItems] != 0 || status[CpuGuidanceLocal::kStatusNoRoll] != 0 || status[kCpuStatusWanted] != 0) return false;
    if (CpuBoard::InTheDark() || !CpuBoard::ItemsAllowed(*playerParam)) return false;

    CpuBoard::ApplyRocks(behaviour);
    CpGoPlace(CpuGuidanceLocal::kSpinnerSearchSteps, 0, behaviour);
    CpuBoard::RestoreRocks(behaviour);
    if (Game::DestCount < CpuGuidanceLocal::kSpinnerMinSquares) return false;

    const CpuWork& work = Work();
    const bool tripElsewhere = work.tripContinent >= 0 && work.tripContinent != playerParam->ct;
    for (const CpuGoal& goal : work.goals) {
        // This loop runs on after a hit, so the last held and usable id in the order is taken;
        // later goals are then not looked at.
        for (const int id : CpuSpinnerOrder(goal.kind, tripElsewhere))
            if (CpuBoard::Holds(*playerParam, id) && CpuBoard::Usable(id)) chosenItem = id;
        if (chosenItem != -1) break;
    }
    return false;
}

bool Cpu::CpLeave(int steps, const BehaviourPtr& behaviour) {
    if (steps <= 0 || behaviour == nullptr) return false;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoCpLeave>(steps));
    return true;
}

} // namespace GameWork
