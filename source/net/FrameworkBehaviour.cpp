#include "net/FrameworkBehaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace net {

namespace FrameworkBehaviourLocal {

// One online coroutine as an entry of a behaviour's coroutine stack. The entry carries the online
// coroutine's resume point, so the stack starts and restarts it as it would on a CoroutineStack.
class Entry : public QXFramework::Behaviour::Co {
public:
    Entry(std::shared_ptr<net::Coroutine> coroutine, std::shared_ptr<const net::IBehaviour> online)
        : m_coroutine(std::move(coroutine)), m_online(std::move(online)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == kStart) m_coroutine->SetResumePoint(kStart);
        const bool running = (*m_coroutine)();
        m_resume = m_coroutine->GetResumePoint();
        return running;
    }

private:
    std::shared_ptr<net::Coroutine> m_coroutine;
    // The online coroutines keep only a weak reference to the behaviour they push their waits on;
    // the entry keeps it alive for as long as the coroutine runs, so that a wait that resumes in a
    // later frame (a send that waited for an idle link) still finds it.
    std::shared_ptr<const net::IBehaviour> m_online;
};

} // namespace FrameworkBehaviourLocal

bool FrameworkBehaviour::Call(std::shared_ptr<Coroutine> coroutine) {
    auto behaviour = m_behaviour.lock();
    if (!behaviour) return false;
    return behaviour->GetCoroutines().Call(std::make_shared<FrameworkBehaviourLocal::Entry>(std::move(coroutine), shared_from_this()),
                                           behaviour);
}

void FrameworkBehaviour::Start(std::shared_ptr<Coroutine> coroutine) {
    if (auto behaviour = m_behaviour.lock())
        behaviour->GetCoroutines().Start(
            std::make_shared<FrameworkBehaviourLocal::Entry>(std::move(coroutine), shared_from_this()));
}

std::string FrameworkBehaviour::Caller() const {
    auto behaviour = m_behaviour.lock();
    if (!behaviour || behaviour->GetCoroutines().Empty()) return {};
    const auto& top = *behaviour->GetCoroutines().Top();
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(top).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(top).name();
    std::free(name);
    return out + "@" + std::to_string(top.GetResumePoint());
}

BehaviourPtr AsOnline(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return std::make_shared<FrameworkBehaviour>(behaviour);
}

} // namespace net
