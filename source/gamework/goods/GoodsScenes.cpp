/*
 * Builds the coroutine for a goods hand-over and starts it on the caller's behaviour without
 * waiting for it. GetItem and GetMagic go through their Handle twins and return true whatever
 * happens, which says that the scene was started, not that the goods were kept. Both twins build a
 * CoGetItem and differ in its first argument, false for items and true for field magic.
 */
#include "gamework/goods/GoodsScenes.h"

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/CoGetArms.h"
#include "gamework/goods/CoGetItem.h"

namespace GameWork {

bool GoodsScenes::GetItem(QXFramework::Behaviour& behaviour, int player, int id1, int id2, int id3, int flags) {
    GetItemHandle(behaviour, player, id1, id2, id3, flags);
    return true;
}

// Returns the same coroutine that was started, so a caller can hold on to it past the end of the
// scene.
std::shared_ptr<CoGetItem> GoodsScenes::GetItemHandle(QXFramework::Behaviour& behaviour, int player, int id1,
                                                      int id2, int id3, int flags) {
    auto co = Game::GameBehaviour::MakeCo<CoGetItem>(false, player, id1, id2, id3, flags);
    behaviour.GetCoroutines().Start(co);
    return co;
}

bool GoodsScenes::GetMagic(QXFramework::Behaviour& behaviour, int player, int id1, int id2, int id3, int flags) {
    GetMagicHandle(behaviour, player, id1, id2, id3, flags);
    return true;
}

std::shared_ptr<CoGetItem> GoodsScenes::GetMagicHandle(QXFramework::Behaviour& behaviour, int player, int id1,
                                                       int id2, int id3, int flags) {
    auto co = Game::GameBehaviour::MakeCo<CoGetItem>(true, player, id1, id2, id3, flags);
    behaviour.GetCoroutines().Start(co);
    return co;
}

bool GoodsScenes::GetArms(QXFramework::Behaviour& behaviour, int receiver, int code, int uses, int flags) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGetArms>(receiver, code, uses, flags));
    return true;
}

} // namespace GameWork
