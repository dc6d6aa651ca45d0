#include "gamework/VillageMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/standins/CoVillage.h"

namespace GameWork::Makers {

namespace {

template <class... Args> CoPtr Nothing(Args...) {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

} // namespace

Game::Maker<CoPtr(int)> villageVisit{
    [](int village) -> CoPtr { return Game::GameBehaviour::MakeCo<CoVillage>(village); }};
Game::Maker<CoPtr()> devilRecover{&Nothing<>};
Game::Maker<CoPtr(int)> devilGetVillage{&Nothing<int>};
Game::Maker<CoPtr(int, int)> devilSetParameter{&Nothing<int, int>};

} // namespace GameWork::Makers
