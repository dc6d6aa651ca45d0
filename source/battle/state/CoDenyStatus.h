// The resistance step of a status: a human holding the Hero Shield may resist, and is told so with
// the dispel message. Leaves its answer in StatusResisted.
#pragma once

#include "battle/rules/status/BST.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

class CoDenyStatus : public QXFramework::Behaviour::Co {
public:
    CoDenyStatus(Game::GameBehaviour& owner, int slot, BST status, bool withMessage)
        : m_owner(owner), m_slot(slot), m_status(status), m_withMessage(withMessage) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

private:
    bool Finish(bool resisted);

    Game::GameBehaviour& m_owner;
    int m_slot;
    BST m_status;
    bool m_withMessage;
};

} // namespace Battle
