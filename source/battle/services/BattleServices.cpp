/*
 * Turns each request into a coroutine allocated through the QX allocator and started on the
 * behaviour's coroutine stack. The functions themselves touch no fighter record, so true means
 * only that a coroutine was started, not that money or goods were lost.
 */
#include "battle/services/BattleServices.h"

#include "battle/services/CoBaZenitakeCom.h"
#include "battle/services/CoBtClearBelong.h"
#include "battle/services/CoBtLostWeapon.h"
#include "battle/services/CoBtMsgNowMoney.h"

#include <memory>

namespace Battle {

// The coroutine keeps both raw pointers, so the two records must stay alive until it has run.
bool BaZenitakeCom(QXFramework::Behaviour& behaviour, GameWork::Param* thief, GameWork::Param* victim, int amount) {
    behaviour.GetCoroutines().Start(
        std::allocate_shared<CoBaZenitakeCom>(QX::Allocator<CoBaZenitakeCom>(), thief, victim, amount));
    return true;
}

bool BtClearBelong(QXFramework::Behaviour& behaviour, int slot, int lossMask, bool withMessage) {
    behaviour.GetCoroutines().Start(
        std::allocate_shared<CoBtClearBelong>(QX::Allocator<CoBtClearBelong>(), slot, lossMask, withMessage));
    return true;
}

// The last argument is ignored.
bool BtMsgNowMoney(QXFramework::Behaviour& behaviour, int slot, int) {
    // The current cash is always shown with message flags 2.
    behaviour.GetCoroutines().Start(std::allocate_shared<CoBtMsgNowMoney>(QX::Allocator<CoBtMsgNowMoney>(), slot, 2));
    return true;
}

bool BtLostWeapon(QXFramework::Behaviour& behaviour, int slot) {
    behaviour.GetCoroutines().Start(std::allocate_shared<CoBtLostWeapon>(QX::Allocator<CoBtLostWeapon>(), slot));
    return true;
}

} // namespace Battle
