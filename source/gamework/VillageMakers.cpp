#include "gamework/VillageMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/standins/CoVillage.h"

namespace GameWork::Makers {

namespace VillageMakersLocal {

template <class... Args> CoPtr Nothing(Args...) {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

} // namespace VillageMakersLocal

Game::Maker<CoPtr(int)> villageVisit{
    [](int village) -> CoPtr { return Game::GameBehaviour::MakeCo<CoVillage>(village); }};
Game::Maker<CoPtr()> devilRecover{&VillageMakersLocal::Nothing<>};
Game::Maker<CoPtr(int)> devilGetVillage{&VillageMakersLocal::Nothing<int>};
Game::Maker<CoPtr(int, int)> devilSetParameter{&VillageMakersLocal::Nothing<int, int>};

} // namespace GameWork::Makers
