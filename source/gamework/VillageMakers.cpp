#include "gamework/VillageMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/village/Village.h"
#include "gamework/village/VillageBehaviourCoVillage.h"

namespace GameWork::Makers {

namespace VillageMakersLocal {

template <class... Args> CoPtr Nothing(Args...) {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

} // namespace VillageMakersLocal

// A village that refuses to open (no player owns it) makes a visit that ends at once.
Game::Maker<CoPtr(int)> villageVisit{[](int village) -> CoPtr {
    return Game::GameBehaviour::MakeCo<VillageBehaviour::CoVillage>(Village::Create(village));
}};
Game::Maker<CoPtr()> devilRecover{&VillageMakersLocal::Nothing<>};
Game::Maker<CoPtr(int)> devilGetVillage{&VillageMakersLocal::Nothing<int>};
Game::Maker<CoPtr(int, int)> devilSetParameter{&VillageMakersLocal::Nothing<int, int>};

} // namespace GameWork::Makers
