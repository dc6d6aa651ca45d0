// The goods scenes that hand a player new goods: items and field magic into the pocket, with the
// discard dialogue when it is then too full (CoGetItem), and arms and battle magic into their
// places, with the choice of what to throw away (CoGetArms). Each starts its coroutine on the
// behaviour's stack and returns; the caller yields until its stack is empty again.
#pragma once

#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace GameWork {

class CoGetItem;

class GoodsScenes {
public:
    // Up to three item (field-magic) ids for player 0-3 (0: none); flags as CoGetItem takes them.
    static bool GetItem(QXFramework::Behaviour& behaviour, int player, int id1, int id2, int id3, int flags);
    static std::shared_ptr<CoGetItem> GetItemHandle(QXFramework::Behaviour& behaviour, int player, int id1, int id2,
                                                    int id3, int flags);
    static bool GetMagic(QXFramework::Behaviour& behaviour, int player, int id1, int id2, int id3, int flags);
    static std::shared_ptr<CoGetItem> GetMagicHandle(QXFramework::Behaviour& behaviour, int player, int id1, int id2,
                                                     int id3, int flags);
    // A weapon, armour, shield, attack magic or defence magic (goods code: category + id) for
    // receiver, the attack magic with uses uses.
    static bool GetArms(QXFramework::Behaviour& behaviour, int receiver, int code, int uses, int flags);
};

} // namespace GameWork
