// The host of a battle on the board's behaviour: it adds the battle behaviour to the board's Main
// with its exec hook, waits until the battle's body has finished, hands the result byte to the
// board (Battle::BossDefeatFlag) and takes the battle out of Main again. The battle-running flag
// (Game::BattleActive) is 1 exactly while a host exists.
#pragma once

#include "battle/flow/BattleBehaviour.h"

namespace Battle {

class BattleBehaviour::CoBattleMain : public QXFramework::Behaviour::Co {
public:
    explicit CoBattleMain(BattleBehaviour::Ptr battle);
    ~CoBattleMain() override;
    CoBattleMain(const CoBattleMain&) = delete;
    CoBattleMain& operator=(const CoBattleMain&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    const BattleBehaviour::Ptr& Battle() const { return m_battle; }

private:
    void Detach();

    BattleBehaviour::Ptr m_battle;
    QXFramework::Main* m_main = nullptr;
};

} // namespace Battle
