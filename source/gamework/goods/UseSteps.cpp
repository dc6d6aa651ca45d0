/*
 * Binds the replaceable makers to the game's own coroutines and defines the result words that
 * effects leave behind. The maker bodies run when a maker is called, not at start-up.
 */
#include "gamework/goods/UseSteps.h"

#include "event/base/EventWork.h"

#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/devil/CoDevilSetParameter.h"
#include "gamework/item/CoEffectItem.h"
#include "gamework/magic/CoEffectMagic.h"
#include "gamework/magic/CoUraminyuu.h"

namespace GameWork::UseSteps {

Game::Maker<CoPtr(int, int*)> effectItem{&CoEffectItem::Make};
Game::Maker<CoPtr(int)> effectMagic{[](int magic) -> CoPtr { return Game::GameBehaviour::MakeCo<CoEffectMagic>(magic); }};
Game::Maker<CoPtr()> ruggedRock{[]() -> CoPtr { return Game::GameBehaviour::MakeCo<CoUraminyuu>(); }};
Game::Maker<int()> eventFollowUp{[] { return int(Event::Work.lastFollowUp); }};
// The current player is read at the call, so it must already be the one who is to change.
Game::Maker<CoPtr(int)> devilSetParameter{[](int keep) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoDevilSetParameter>(World().currentPlayer, keep);
}};

std::int32_t MagicEffectResult = 0;
MagicSquare MagicTarget;

} // namespace GameWork::UseSteps
