// Reaching a landing event the way a game reaches it: the acting player stands on a free encounter
// square of the loaded board, the game's generator is set to a state found first on a copy of the
// game state at which the real landing chooser picks the wanted event, and the square dispatch runs.
#pragma once

#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/script/GameBehaviour.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace LandingReach {

// Encounter squares (10-39) other than the damage squares (20, 34): a stop there leads straight to
// the landing event when nobody else stands on the square.
inline bool Ordinary(int kind) {
    return kind >= 10 && kind <= 39 && kind != 20 && kind != 34;
}

// The first ordinary square of the loaded board, row by row, on which no player but `acting` stands.
inline std::optional<std::pair<int, int>> FreeOrdinarySquare(const Game::BoardCells& cells, int acting = 0) {
    for (int row = 0; row < cells.rows; ++row)
        for (int column = 0; column < cells.columns; ++column) {
            if (!Ordinary(cells.At(column, row))) continue;
            bool taken = false;
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
                const GameWork::Param& other = GameWork::GetPlayerParam(p).p;
                taken = taken || (p != acting && int(other.cx) == column && int(other.cy) == row);
            }
            if (!taken) return std::make_pair(column, row);
        }
    return std::nullopt;
}

// Puts player on the first free ordinary square of the scene's loaded board (board `map`) and moves
// the view there; returns the square, or nothing (and the player untouched) when there is none.
inline std::optional<std::pair<int, int>> StandOnFreeSquare(Game::GameBehaviour& scene, int player, int map) {
    const auto square = FreeOrdinarySquare(Game::LoadedBoardCells(scene.GetMain()), player);
    if (!square) return std::nullopt;
    GameWork::Param& p = GameWork::GetPlayerParam(player).p;
    p.map = static_cast<decltype(p.map)>(map);
    p.cx = static_cast<decltype(p.cx)>(square->first);
    p.cy = static_cast<decltype(p.cy)>(square->second);
    scene.SetMapPosition(square->first, square->second);
    return square;
}

// What a search is after.
struct Search {
    int eventNo = 0;
    // Checked once the chooser picked eventNo, on the generator state it left (the live generator
    // stands there too, so the check may draw from it); null takes any such state.
    std::function<bool(const CRandom::State& after)> wanted = nullptr;
    // States tried before the search gives up.
    int tries = 200000;
    // The states tried: the generator's own series from its state now (false), or the fixed series
    // {v, 8} with v from 1 (true).
    bool fixedSeries = false;
};

// Where a search ended: the generator state at which the chooser picks the event, and the state
// the chooser left behind on the copy.
struct Found {
    CRandom::State before{};
    CRandom::State after{};
};

// Runs the landing chooser on a copy of the current game state from successive generator states
// until it picks search.eventNo and the state it left is wanted. Each try starts from the copy as
// it was (the chooser may mark the acting player). The live game state, the live generator and
// Event::Work are left untouched; a search that finds nothing fails the test.
inline std::optional<Found> FindChoosingState(const Search& search) {
    auto copy = std::make_unique<GameWork::GameState>();
    std::string problem;
    if (!GameWork::LoadState(*copy, GameWork::SaveState(GameWork::CurrentState()), &problem)) {
        ADD_FAILURE() << "the game state could not be copied: " << problem;
        return std::nullopt;
    }
    const Event::EventWork savedWork = Event::Work;
    CRandom::State live{};
    CRandom::GetInstance()->GetState(live);
    CRandom::State probe = search.fixedSeries ? CRandom::State{1, 8} : live;
    std::optional<Found> found;
    {
        GameWork::GameStateScope scope(*copy);
        const int acting = copy->world.currentPlayer;
        const GameWork::PlayerParam original = GameWork::GetPlayerParam(acting);
        const std::shared_ptr<Event::EventManager> manager = Event::EventManager::Create(12);
        CRandom walker(0);
        for (int tries = 0; tries < search.tries && !found; ++tries) {
            GameWork::GetPlayerParam(acting) = original;
            Event::Work = savedWork;
            CRandom::GetInstance()->SetState(probe);
            if (Event::EventManager::ChooseLandingEvent(*manager) == search.eventNo) {
                CRandom::State after{};
                CRandom::GetInstance()->GetState(after);
                if (!search.wanted || search.wanted(after)) found = Found{probe, after};
            }
            if (search.fixedSeries) {
                probe = CRandom::State{probe.state + 1, 8};
            } else {
                walker.SetState(probe);
                walker.Step();
                walker.GetState(probe);
            }
        }
    }
    Event::Work = savedWork;
    CRandom::GetInstance()->SetState(live);
    if (!found) ADD_FAILURE() << "no generator state makes the chooser pick event " << search.eventNo
                              << (search.wanted ? " with the wanted draws after it" : "");
    return found;
}

} // namespace LandingReach
