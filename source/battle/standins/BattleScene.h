// The entry points of the battle scene that the board calls, and the result it reads back.
// Stand-in until the battle is built: the scene is made through a replaceable maker whose default
// is Battle::CoFakeBattle, a battle that ends at once with every monster of the entry beaten. A
// test scripts another outcome by replacing the maker with a Maker::Scope.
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
// Starts loading the stage of the next battle (default: nothing).
extern Game::Maker<void(int count, const FighterList& fighters)> preload;
} // namespace Makers

// The list of the first min(count, 5) fighters, -1 after them.
FighterList MakeFighterList(int count, const std::int32_t* fighters);

// Pushes the battle among the fighters on the behaviour's coroutine stack; its first step runs on
// the next pass, and the caller resumes when it has ended and left BossDefeatFlag. Returns true.
bool BtStartBattle(QXFramework::Behaviour& behaviour, int count, const std::int32_t* fighters);
// Starts loading the battle stage for the fighters.
void PreloadBattleScene(int count, const std::int32_t* fighters);

} // namespace Battle
