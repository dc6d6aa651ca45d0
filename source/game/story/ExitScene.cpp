/*
 * Drives a scene by calling the derived class's Step until it yields or finishes, and runs the
 * frame waits itself between steps.
 */
#include "game/story/ExitScene.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

namespace Game {

ExitScene::ExitScene() : m_acting(GameWork::World().currentPlayer) {
    auto [playerParam, param] = GetFighterParams(m_acting);
    m_actingPlayer = playerParam;
    m_fighter = param;
}

bool ExitScene::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) return Finish();
    while (m_resume != kFinished) {
        if (m_resume == kWaiting) {
            // Wait has already yielded once in the pass that set it, so Wait(3, next) yields three
            // times in all and next runs in the third pass after the call.
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;
        }
        if (Step(game)) return true;
    }
    return false;
}

bool ExitScene::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = kWaiting;
    return true;
}

bool ExitScene::Then(bool started, int next) {
    m_resume = next;
    return started;
}

bool ExitScene::Finish() {
    m_resume = kFinished;
    return false;
}

} // namespace Game
