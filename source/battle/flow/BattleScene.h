// The entry points of the battle scene that the board calls, and the result it reads back.
// The scene is made through a replaceable maker whose default is the real battle
// (Battle::BattleBehaviour::MakeHost). A test scripts another outcome by replacing the maker with a
// Maker::Scope (tests/support/FakeBattle.h: a battle that ends at once with the monsters beaten).
// A request of fewer than two fighters, or with a fighter number that names no fighter, is refused
// with an error line: no battle, result 0, and the board goes on.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Battle {

inline constexpr int kMaxBattleFighters = 5;

// The fighters of one battle: the one who started it first; unused entries -1.
using FighterList = std::array<std::int32_t, kMaxBattleFighters>;

// Left by the battle when it ends: not 0 when the side defeated is a monster whose `rank` is
// neither 0 nor 5 (a village monster of the devil, a village boss, a story boss).
extern std::int32_t BossDefeatFlag;

namespace Makers {
// The battle among count fighters (at most five are taken).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int count, const FighterList& fighters)>
    battle;
// Starts loading the next battle: loaders Icon, BattleMap (the chosen stage) and Coin.
extern Game::Maker<void(int count, const FighterList& fighters)> preload;
// The stage and the music that the preload chooses for the next battle (default: the choice from
// the running game of battle/stage/StageMusicChoice.h); the music is chosen after the stage.
extern Game::Maker<int()> battleStage;
extern Game::Maker<int(int count, const FighterList& fighters, int stage)> battleMusic;
} // namespace Makers

// What the last Battle::PreloadBattleScene recorded: the request, the stage and the music.
struct PreloadRecord {
    int count = 0;
    FighterList fighters{};
    int stage = 0;
    int music = 0;
};
extern PreloadRecord LastPreload;

// The list of the first min(count, 5) fighters, -1 after them.
FighterList MakeFighterList(int count, const std::int32_t* fighters);

// True for a request a battle can be fought with: at least two fighters, and each of the first
// min(count, 5) names a fighter of this game; otherwise the error line is written to stderr.
bool CheckBattleRequest(int count, const std::int32_t* fighters);
// Pushes the battle among the fighters on the behaviour's coroutine stack; its first step runs on
// the next pass, and the caller resumes when it has ended and left BossDefeatFlag. A refused
// request pushes nothing and leaves BossDefeatFlag 0. Returns true.
bool BtStartBattle(QXFramework::Behaviour& behaviour, int count, const std::int32_t* fighters);
// Records the request, sets the battle's stage number and music from the makers, and starts
// loading the battle stage for the fighters (Makers::preload).
void PreloadBattleScene(int count, const std::int32_t* fighters);

} // namespace Battle
