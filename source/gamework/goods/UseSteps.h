// What using an item or a field magic starts in other parts of the game, as replaceable makers: the
// item's own rule and sequence, the field magic's effect, the Rugged Rock's scene, the follow-up of
// the contract's board event and the devil's set-up. The item's rule is GameWork::CoEffectItem, the
// field magic's GameWork::CoEffectMagic and the Rugged Rock's GameWork::CoUraminyuu (what
// GameWork::Magic::uraminyuu pushes). A test replaces one for its own lifetime with a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <cstdint>
#include <memory>

namespace GameWork::UseSteps {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// The item's rule and sequence; out is the word the item may write (the turn's roll). Leaves the
// Item singleton's resultWord (GameWork::Item::GetResultWord): 0 the item was not used, other
// values the outcome the turn acts on.
extern Game::Maker<CoPtr(int item, int* out)> effectItem;
// A field magic's effect. Leaves MagicEffectResult (0 cancelled: the spell is kept) and, for Assault,
// the square the spell chose in MagicTarget.
extern Game::Maker<CoPtr(int magic)> effectMagic;
// The Rugged Rock's scene: leaves GameWork::Magic::rockItemResult (1 a rock was placed, 0 not).
extern Game::Maker<CoPtr()> ruggedRock;
// The follow-up number of the board event that ran last (-4: the contract was signed).
extern Game::Maker<int()> eventFollowUp;
// Makes the current player the devil (mode 0 after a contract).
extern Game::Maker<CoPtr(int mode)> devilSetParameter;

// The words the effects leave.
extern std::int32_t MagicEffectResult;
struct MagicSquare {
    int cx = 0;
    int cy = 0;
};
extern MagicSquare MagicTarget;

} // namespace GameWork::UseSteps
