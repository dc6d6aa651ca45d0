// The online layer's waits are coroutines of the framework's kernel (framework/script/Coroutine.h):
// Utility::Coroutine<>, whose steps take no value, since each wait holds what it works on itself.
// They are pushed through IBehaviour rather than on a QXFramework::Behaviour, so that the matching
// layer also runs where no scene exists: the tests and the netpeer tool give it a CoroutineStack,
// the game gives it the scene script's own stack (net/FrameworkBehaviour.h). Both are the kernel's
// stack, so a wait runs the same on either.
#pragma once

#include "framework/script/Coroutine.h"

#include <memory>
#include <string>

namespace net {

using Coroutine = Utility::Coroutine<>;

class IBehaviour {
public:
    virtual ~IBehaviour() = default;
    // Pushes the coroutine on top of the stack and runs its first step at once; pops it again when
    // that step finished. True while it still runs: the caller yields until the stack is back to it.
    virtual bool Call(std::shared_ptr<Coroutine> coroutine) = 0;
    // Pushes the coroutine on top without running it; it runs from the next pass.
    virtual void Start(std::shared_ptr<Coroutine> coroutine) = 0;
    // Names the step that runs on top of the stack (its type and resume point), for the logs of
    // the waits it starts; empty when the host has nothing to name.
    virtual std::string Caller() const { return {}; }
};

using BehaviourPtr = std::shared_ptr<IBehaviour>;

// A coroutine stack of its own for hosts without a scene script: only the top coroutine runs; when
// it ends, the one below resumes in the same pass.
class CoroutineStack : public IBehaviour {
public:
    bool Call(std::shared_ptr<Coroutine> coroutine) override { return m_stack.Call(coroutine); }
    void Start(std::shared_ptr<Coroutine> coroutine) override { m_stack.Start(coroutine); }
    // One pass; true while anything is left on the stack.
    bool Run() { return m_stack.Run(); }
    bool Empty() const { return m_stack.Empty(); }
    std::size_t Depth() const { return m_stack.Size(); }
    void Clear() { m_stack.Clear(); }

private:
    Coroutine::Manager m_stack;
};

// A coroutine made of a function called once per step (true while running).
template <class F> class FunctionCoroutine : public Coroutine {
public:
    explicit FunctionCoroutine(F step) : m_step(std::move(step)) {}
    bool operator()() override { return m_step(); }

private:
    F m_step;
};

template <class F> std::shared_ptr<Coroutine> MakeCoroutine(F step) {
    return std::make_shared<FunctionCoroutine<F>>(std::move(step));
}

} // namespace net
