/*
 * Connects each area's entrance scene to its callers in two layers. A maker builds the scene's
 * coroutine, and a starter calls the maker and pushes the result on the coroutine stack of the
 * behaviour it was given. Replacing a maker therefore changes what the starter runs without
 * touching the starter or its callers.
 */
#include "game/story/AreaScenes.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoBubbleIn.h"
#include "game/story/CoBubbleUp.h"
#include "game/story/CoDarkIn.h"
#include "game/story/CoHellIn.h"
#include "game/story/CoJsonIn.h"
#include "game/story/CoPyramidIn.h"
#include "game/story/CoSkyCastleIn.h"
#include "game/story/CoUnionOut.h"
#include "game/story/CoWhaleIn.h"

namespace Game {

namespace Makers {

// The boss record is handed on as a pointer, so whoever calls this maker must keep the record
// alive while the scene runs.
Maker<SceneCo(GameWork::Param*)> jsonIn{
    [](GameWork::Param* boss) -> SceneCo { return GameBehaviour::MakeCo<CoJsonIn>(boss); }};
Maker<SceneCo()> pyramidIn{[]() -> SceneCo { return GameBehaviour::MakeCo<CoPyramidIn>(); }};
Maker<SceneCo()> whaleIn{[]() -> SceneCo { return GameBehaviour::MakeCo<CoWhaleIn>(); }};
Maker<SceneCo()> bubbleIn{[]() -> SceneCo { return GameBehaviour::MakeCo<CoBubbleIn>(); }};
Maker<SceneCo(int)> bubbleUp{[](int level) -> SceneCo { return GameBehaviour::MakeCo<CoBubbleUp>(level); }};
Maker<SceneCo()> skyCastleIn{[]() -> SceneCo { return GameBehaviour::MakeCo<CoSkyCastleIn>(); }};
Maker<SceneCo()> darkIn{[]() -> SceneCo { return GameBehaviour::MakeCo<CoDarkIn>(); }};
Maker<SceneCo()> hellIn{[]() -> SceneCo { return GameBehaviour::MakeCo<CoHellIn>(); }};
Maker<SceneCo()> unionOut{[]() -> SceneCo { return GameBehaviour::MakeCo<CoUnionOut>(); }};

} // namespace Makers

namespace AreaScenes {

namespace AreaScenesLocal {

// Returns true whatever the scene is, so a starter's result tells the caller to yield and not
// whether the scene succeeded.
bool Start(QXFramework::Behaviour& behaviour, const Makers::SceneCo& scene) {
    behaviour.GetCoroutines().Start(scene);
    return true;
}

} // namespace AreaScenesLocal

// Points into the world's own enemy table, so the scene works on the live record of the boss slot
// and not on a copy.
bool JsonIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::jsonIn(&GameWork::World().enemies[kBossRecord].m_param.p));
}
bool PyramidIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::pyramidIn());
}
bool WhaleIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::whaleIn());
}
bool BubbleIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::bubbleIn());
}
// The level goes to the scene as it is, with no range check here.
bool BubbleUp(QXFramework::Behaviour& behaviour, int level) {
    return AreaScenesLocal::Start(behaviour, Makers::bubbleUp(level));
}
bool SkyCastleIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::skyCastleIn());
}
bool DarkIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::darkIn());
}
bool HellIn(QXFramework::Behaviour& behaviour) {
    return AreaScenesLocal::Start(behaviour, Makers::hellIn());
}

} // namespace AreaScenes
} // namespace Game
