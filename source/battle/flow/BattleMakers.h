// What the battle's steps decide and report, as replaceable makers: a test scripts a
// battle's skip flag, first move and commands and watches its blows and its end through a
// Maker::Scope. Defaults: the real choices run, nothing watched.
#pragma once

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Battle::Makers {

// Test-only: the skip flag the permission step leaves (non-zero: no fight) instead of the plea for
// mercy; kNotScripted (the default) runs the real plea.
inline constexpr std::uint8_t kNotScripted = 0xFF;
extern Game::Maker<std::uint8_t()> skipFight;
// Test-only: the side (0 or 1) that moves first instead of the coin toss; negative (the default)
// runs the real toss.
extern Game::Maker<int()> firstMove;
// Test only: the commands {acting side's, defending side's} of one command selection, for the
// acting side. Empty (the default): the real selection runs.
extern Game::Maker<std::optional<std::array<std::int32_t, 2>>(int actingSide)> commands;
// Told by the introduction when it has brought in every fighter, with the battle behaviour (a test
// watches or holds the battle here); the default does nothing.
extern Game::Maker<void(QXFramework::Behaviour& battle)> introduction;
// Told of every blow the direction applies: the action record and the damage.
extern Game::Maker<void(const PL_ODER& action, int damage)> blow;
// The direction of one action (default: Battle::CoDirection, the null direction).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(PL_ODER* action, int damage)> direction;
// Told of the end code and the order record that the end sequence receives.
extern Game::Maker<void(int endCode, const PL_ODER& order)> battleEnd;

} // namespace Battle::Makers
