#include "gamework/village/VillageBehaviourCoVillage.h"

#include "framework/script/Main.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/SquareChecks.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

#include <cstdio>
#include <utility>

namespace GameWork {

namespace VillageBehaviourCoVillageLocal {
enum Step { kAdd, kRunning };
} // namespace VillageBehaviourCoVillageLocal

VillageBehaviour::CoVillage::~CoVillage() {
    // A visit dropped before its end (the board mode left) takes the village out of Main with it.
    if (m_main) End(false);
}

bool VillageBehaviour::CoVillage::operator()(QXFramework::Behaviour::Ptr dispatch) {
    using namespace VillageBehaviourCoVillageLocal;
    switch (m_resume) {
    case kAdd:
        m_main = dispatch ? dispatch->GetMain() : nullptr;
        if (!m_main || !m_village) {
            if (m_village)
                std::fprintf(stderr, "Village: a visit started outside a board scene; it ends at once\n");
            m_main = nullptr;
            // No visit: nothing for the square dispatch to follow up.
            Game::TargetList.fighters[0] = 0;
            m_resume = kFinished;
            return false;
        }
        m_dispatch = dispatch;
        m_main->AddBehaviour(m_village);
        m_village->Start();
        m_resume = kRunning;
        return true;
    case kRunning:
        if (!m_village->GetCoroutines().Empty()) return true;
        End(true);
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

void VillageBehaviour::CoVillage::End(bool giveHooksBack) {
    QXFramework::Main* main = std::exchange(m_main, nullptr);
    // The village's draw hook holds the village; the board's field update comes back in hook 1.
    const QXFramework::Behaviour::Ptr village = m_village;
    if (QXFramework::Behaviour::DrawHook0.owner == village) QXFramework::Behaviour::DrawHook0 = {};
    if (QXFramework::Behaviour::DrawHook1.owner == village) QXFramework::Behaviour::DrawHook1 = {};
    if (giveHooksBack && !QXFramework::Behaviour::DrawHook1.function) {
        std::shared_ptr<Game::MainLoop> loop = Game::FindMainLoop(*main);
        QXFramework::Behaviour::DrawHook1 = {Game::Makers::fieldFrameUpdate(),
                                             loop ? QXFramework::Behaviour::Ptr(loop) : m_dispatch};
    }
    main->RemoveBehaviour(m_village);
    m_dispatch.reset();
}

} // namespace GameWork
