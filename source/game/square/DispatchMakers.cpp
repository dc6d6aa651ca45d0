#include "game/square/DispatchMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/CoBossEvCharge.h"

namespace Game::Makers {

namespace {

template <class... Args> SceneCo Nothing(Args...) {
    return GameBehaviour::MakeCo<EndsAtFirstStep>();
}

} // namespace

Maker<SceneCo()> bossEvCharge{&MakeBossEvCharge};
Maker<SceneCo(ChapterExit)> chapterExit{&Nothing<ChapterExit>};

} // namespace Game::Makers
