// The online layer's waits on a scene script: a framework behaviour seen as an IBehaviour, so that
// barriers, pad syncs and sends push their coroutines on the behaviour's own stack.
#pragma once

#include "framework/script/Behaviour.h"
#include "net/Coroutine.h"

namespace net {

class FrameworkBehaviour : public IBehaviour, public std::enable_shared_from_this<FrameworkBehaviour> {
public:
    explicit FrameworkBehaviour(const std::shared_ptr<QXFramework::Behaviour>& behaviour)
        : m_behaviour(behaviour) {}
    bool Call(std::shared_ptr<Coroutine> coroutine) override;
    void Start(std::shared_ptr<Coroutine> coroutine) override;
    // The type of the behaviour's top coroutine and its resume point ("Title::TitleGo::MakeGroup@17").
    std::string Caller() const override;

private:
    std::weak_ptr<QXFramework::Behaviour> m_behaviour;
};

// The behaviour as the online layer takes it.
BehaviourPtr AsOnline(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

} // namespace net
