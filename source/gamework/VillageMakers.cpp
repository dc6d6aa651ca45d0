#include "gamework/VillageMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/devil/CoDevilGetVillage.h"
#include "gamework/devil/CoDevilRecover.h"
#include "gamework/devil/CoDevilSetParameter.h"
#include "gamework/standins/CoVillage.h"

namespace GameWork::Makers {

namespace VillageMakersLocal {

template <class... Args> CoPtr Nothing(Args...) {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

} // namespace VillageMakersLocal

Game::Maker<CoPtr(int)> villageVisit{
    [](int village) -> CoPtr { return Game::GameBehaviour::MakeCo<CoVillage>(village); }};
Game::Maker<CoPtr()> devilRecover{
    []() -> CoPtr { return Game::GameBehaviour::MakeCo<CoDevilRecover>(World().currentPlayer); }};
Game::Maker<CoPtr(int)> devilGetVillage{[](int village) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoDevilGetVillage>(World().currentPlayer, village);
}};
Game::Maker<CoPtr(int, int)> devilSetParameter{
    [](int player, int keep) -> CoPtr { return Game::GameBehaviour::MakeCo<CoDevilSetParameter>(player, keep); }};

} // namespace GameWork::Makers
