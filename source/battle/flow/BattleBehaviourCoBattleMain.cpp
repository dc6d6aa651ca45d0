#include "battle/flow/BattleBehaviourCoBattleMain.h"

#include "battle/flow/BattleScene.h"
#include "game/mode/BattleState.h"

#include <cstdio>

namespace Battle {

std::shared_ptr<QXFramework::Behaviour::Co> BattleBehaviour::MakeHost(int count, const FighterList& fighters) {
    return std::allocate_shared<CoBattleMain>(QX::Allocator<CoBattleMain>(), Make(count, fighters.data()));
}

BattleBehaviour::CoBattleMain::CoBattleMain(BattleBehaviour::Ptr battle) : m_battle(std::move(battle)) {
    Game::BattleActive = 1;
}

BattleBehaviour::CoBattleMain::~CoBattleMain() {
    // A host dropped before the battle ended (the board's stack cleared) takes the battle with it.
    Detach();
    Game::BattleActive = 0;
}

void BattleBehaviour::CoBattleMain::Detach() {
    if (!m_main || !m_battle) return;
    // A Main that is going away has already let go of its behaviours (their Main is cleared).
    if (m_battle->GetMain() != m_main) {
        m_main = nullptr;
        return;
    }
    m_main->GetExecHooks().Remove(m_battle->execHook);
    m_main->RemoveBehaviour(m_battle);
    m_main = nullptr;
}

bool BattleBehaviour::CoBattleMain::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        // A battle that ends early hands 0 to the board.
        BossDefeatFlag = 0;
        m_main = self ? self->GetMain() : nullptr;
        if (!m_main || !m_battle) {
            std::fprintf(stderr, "Battle::CoBattleMain: the board's behaviour belongs to no Main; no battle is fought\n");
            m_resume = kFinished;
            return false;
        }
        m_battle->Start();
        m_main->AddBehaviour(m_battle);
        m_main->GetExecHooks().Add(m_battle->execHook);
        m_resume = 1;
        return true;
    }
    if (m_battle->GetResumePoint() != kFinished) return true;
    BossDefeatFlag = m_battle->result;
    Detach();
    m_resume = kFinished;
    return false;
}

} // namespace Battle
