// Giving a battle status to the fighter of a slot: the message, the Hero Shield's resistance step,
// the setting and the recomputed parameters. The battle behaviour's BsSetStatus and BsSetStatusHandle
// start it through the free starters below, which work on any board behaviour.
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

// Start the status on the behaviour's coroutine stack (the caller yields until the stack is back to
// it): BsSetStatus returns true, BsSetStatusHandle hands the coroutine back.
bool BsSetStatus(Game::GameBehaviour& owner, int slot, BST status, bool withMessage);
std::shared_ptr<QXFramework::Behaviour::Co> BsSetStatusHandle(Game::GameBehaviour& owner, int slot,
                                                              BST status, bool withMessage);

} // namespace Battle
