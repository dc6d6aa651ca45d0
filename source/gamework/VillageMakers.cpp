/*
 * Defines the replaceable factories for village visits and devil scenes; each lambda builds a new
 * scene object when its maker is called and leaves running it to the caller.
 */
#include "gamework/VillageMakers.h"

#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/devil/CoDevilGetVillage.h"
#include "gamework/devil/CoDevilRecover.h"
#include "gamework/devil/CoDevilSetParameter.h"
#include "gamework/village/Village.h"
#include "gamework/village/VillageBehaviourCoVillage.h"

namespace GameWork::Makers {

// A village that refuses to open (no player owns it) makes a visit that ends at once.
Game::Maker<CoPtr(int)> villageVisit{[](int village) -> CoPtr {
    return Game::GameBehaviour::MakeCo<VillageBehaviour::CoVillage>(Village::Create(village));
}};
// The current player is looked up when the maker is called, not when this global is set up, so the
// scene gets whoever is acting then.
Game::Maker<CoPtr()> devilRecover{
    []() -> CoPtr { return Game::GameBehaviour::MakeCo<CoDevilRecover>(World().currentPlayer); }};
Game::Maker<CoPtr(int)> devilGetVillage{[](int village) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoDevilGetVillage>(World().currentPlayer, village);
}};
Game::Maker<CoPtr(int, int)> devilSetParameter{
    [](int player, int keep) -> CoPtr { return Game::GameBehaviour::MakeCo<CoDevilSetParameter>(player, keep); }};

} // namespace GameWork::Makers
