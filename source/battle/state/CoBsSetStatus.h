// Giving a battle status to the fighter of a slot: the message, the Hero Shield's resistance step,
// the setting and the recomputed parameters. The battle behaviour's BsSetStatus starts it on its
// coroutine stack; StartSetStatus does the same for any board behaviour.
#pragma once

#include "battle/rules/status/BST.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <memory>

namespace GameWork {
class BT_STAT;
}

namespace Battle {

class CoBsSetStatus : public QXFramework::Behaviour::Co {
public:
    CoBsSetStatus(Game::GameBehaviour& owner, int slot, BST status, bool withMessage);

    bool operator()(QXFramework::Behaviour::Ptr) override;

private:
    bool Finish();

    Game::GameBehaviour& m_owner;
    int m_slot;
    BST m_status;
    bool m_withMessage;
    std::array<int, 32>* m_statusArray = nullptr;
    GameWork::BT_STAT* m_btStat = nullptr;
};

// Starts the status on the behaviour's coroutine stack and hands the coroutine back; the caller
// yields until the stack is empty.
std::shared_ptr<QXFramework::Behaviour::Co> StartSetStatus(Game::GameBehaviour& owner, int slot, BST status,
                                                           bool withMessage);

} // namespace Battle
