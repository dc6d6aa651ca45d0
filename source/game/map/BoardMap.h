// The board map services that are not a behaviour's: the kind of the current player's square, the
// script that placed the map's sprite layers, the companions' trails, the cells of the loaded map,
// the board's per-frame update and the village table of a new game.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/BoardCells.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QX2D {
class FieldMap;
}

namespace Game {

// The kind of the square under the current player, as UpdateCurrentSquareKind remapped it.
extern std::int32_t CurrentSquareKind;
// The behaviour that last put the loaded map's sprite layers into its list.
extern std::weak_ptr<QXFramework::Behaviour> MapOwner;

// The companions that follow a piece (kind k while the player's flg has bit 8 << k): per kind 16
// pending moves {dx, dy}; the companion makes move 0 in the next frame.
using TrailBlock = std::array<std::array<std::int32_t, 2>, 16>;
extern std::array<TrailBlock, 4> CompanionTrail;
inline constexpr int kFirstCompanionId = 46;

// The board map Main shows, or null.
QX2D::FieldMap* LoadedFieldMap(const QXFramework::Main* main);
// Its cell grid (empty when no map is shown). The cells stay valid until the map is read again.
BoardCells LoadedBoardCells(const QXFramework::Main* main);

// The board's update of every drawn frame (draw hook 1): the devil's mark follows its piece, the
// companions take their next trail step, the castle's figures hide while the boss is out, and the
// computer players' key queue is fed.
void FieldFrameUpdate(const QXFramework::Behaviour::Ptr& behaviour);

// A new game's villages: level 0, nobody's, no treasure, their area, income and next level from
// the defaults and their square from the main board's place list; the banks empty.
void InitVillageTable();

} // namespace Game
