/*
 * Wraps another coroutine and keeps the computer players' key queue moving while it runs. The
 * first pass fills draw hook 1 if it is free and starts the wait; the pass after the wait has
 * ended takes the hook out again and finishes. A null wait goes through both halves in one pass.
 */
#include "game/story/CoWithCpuKeys.h"

#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoWithCpuKeysLocal {

void FeedCpuKeys(QXFramework::Behaviour::Ptr) {
    CpuKeyUpdate();
}

using Feeder = void (*)(QXFramework::Behaviour::Ptr);

} // namespace CoWithCpuKeysLocal

bool CoWithCpuKeys::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        if (!QXFramework::Behaviour::GetDrawHook1()) {
            // The explicit Feeder type matters: the clean-up looks the function up with
            // target<Feeder>(), which gives null unless exactly that type was stored.
            QXFramework::Behaviour::DrawHook1 = {CoWithCpuKeysLocal::Feeder(&CoWithCpuKeysLocal::FeedCpuKeys), self};
            m_feeding = true;
        }
        m_resume = 1;
        if (m_wait) {
            self->GetCoroutines().Start(m_wait);
            return true;
        }
        [[fallthrough]];
    default:
        // Only the hook this wait put in goes; one that the wait itself set stays.
        if (m_feeding) {
            const CoWithCpuKeysLocal::Feeder* hook = QXFramework::Behaviour::DrawHook1.function.target<CoWithCpuKeysLocal::Feeder>();
            if (hook && *hook == &CoWithCpuKeysLocal::FeedCpuKeys) QXFramework::Behaviour::DrawHook1 = {};
        }
        m_resume = kFinished;
        return false;
    }
}

bool CoWithCpuKeys::Start(QXFramework::Behaviour& behaviour, std::shared_ptr<QXFramework::Behaviour::Co> wait) {
    behaviour.GetCoroutines().Start(GameBehaviour::MakeCo<CoWithCpuKeys>(std::move(wait)));
    return true;
}

} // namespace Game
