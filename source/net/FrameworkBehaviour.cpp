#include "net/FrameworkBehaviour.h"

namespace net {

namespace {

// One online coroutine as an entry of a behaviour's coroutine stack. The entry carries the online
// coroutine's resume point, so the stack starts and restarts it as it would on a CoroutineStack.
class Entry : public QXFramework::Behaviour::Co {
public:
    explicit Entry(std::shared_ptr<net::Coroutine> coroutine) : m_coroutine(std::move(coroutine)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == kStart) m_coroutine->SetResumePoint(kStart);
        const bool running = (*m_coroutine)();
        m_resume = m_coroutine->GetResumePoint();
        return running;
    }

private:
    std::shared_ptr<net::Coroutine> m_coroutine;
};

} // namespace

bool FrameworkBehaviour::Call(std::shared_ptr<Coroutine> coroutine) {
    auto behaviour = m_behaviour.lock();
    if (!behaviour) return false;
    return behaviour->GetCoroutines().Call(std::make_shared<Entry>(std::move(coroutine)), behaviour);
}

void FrameworkBehaviour::Start(std::shared_ptr<Coroutine> coroutine) {
    if (auto behaviour = m_behaviour.lock())
        behaviour->GetCoroutines().Start(std::make_shared<Entry>(std::move(coroutine)));
}

BehaviourPtr AsOnline(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return std::make_shared<FrameworkBehaviour>(behaviour);
}

} // namespace net
