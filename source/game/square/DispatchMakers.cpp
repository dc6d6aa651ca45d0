#include "game/square/DispatchMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/CoBossEvCharge.h"

namespace Game::Makers {

namespace DispatchMakersLocal {

template <class... Args> SceneCo Nothing(Args...) {
    return GameBehaviour::MakeCo<EndsAtFirstStep>();
}

} // namespace DispatchMakersLocal

Maker<SceneCo()> bossEvCharge{&MakeBossEvCharge};
Maker<SceneCo(ChapterExit)> chapterExit{&DispatchMakersLocal::Nothing<ChapterExit>};

} // namespace Game::Makers
