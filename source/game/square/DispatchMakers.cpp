/*
 * Binds the replaceable makers to the functions that build the real scenes. A caller goes through
 * the maker and gets a new coroutine back as the common SceneCo type, so it needs none of the
 * scene classes.
 */
#include "game/square/DispatchMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/story/CoBossEvCharge.h"
#include "game/story/CoEvDarkOut.h"
#include "game/story/CoEvMakaiOut.h"
#include "game/story/CoEvSeaOut.h"
#include "game/story/CoEvTenkaiOut.h"
#include "game/story/CoEvWhaleOut.h"

namespace Game::Makers {

namespace DispatchMakersLocal {

SceneCo MakeChapterExit(ChapterExit exit) {
    switch (exit) {
    case ChapterExit::Whale:
        return GameBehaviour::MakeCo<CoEvWhaleOut>();
    case ChapterExit::Dark:
        return GameBehaviour::MakeCo<CoEvDarkOut>();
    case ChapterExit::Sea:
        return GameBehaviour::MakeCo<CoEvSeaOut>();
    case ChapterExit::Makai:
        return GameBehaviour::MakeCo<CoEvMakaiOut>();
    case ChapterExit::Tenkai:
        return GameBehaviour::MakeCo<CoEvTenkaiOut>();
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the caller still
    // gets a scene, never null.
    return GameBehaviour::MakeCo<CoEvSeaOut>();
}

} // namespace DispatchMakersLocal

Maker<SceneCo()> bossEvCharge{&MakeBossEvCharge};
Maker<SceneCo(ChapterExit)> chapterExit{&DispatchMakersLocal::MakeChapterExit};

} // namespace Game::Makers
