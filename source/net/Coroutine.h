// What the online layer needs of the script framework: a coroutine with a resume point, and a
// behaviour's coroutine stack on which online operations push their waits. The framework's
// behaviour implements IBehaviour; CoroutineStack is a plain stack for hosts without one (tests,
// tools).
#pragma once

#include <memory>
#include <vector>

namespace net {

class Coroutine {
public:
    virtual ~Coroutine() = default;
    // Runs one step from the resume point; true while the coroutine still runs.
    virtual bool Resume() = 0;

protected:
    // Resume point: 0 at the start.
    int m_line = 0;
};

class IBehaviour {
public:
    virtual ~IBehaviour() = default;
    // Pushes the coroutine on top of the stack and runs its first step at once; pops it again when
    // that step finished. True while it still runs: the caller yields until the stack is back to it.
    virtual bool Call(std::shared_ptr<Coroutine> coroutine) = 0;
    // Pushes the coroutine on top without running it; it runs from the next pass.
    virtual void Start(std::shared_ptr<Coroutine> coroutine) = 0;
};

using BehaviourPtr = std::shared_ptr<IBehaviour>;

// A coroutine stack of its own: only the top coroutine runs; when it ends, the one below resumes
// in the same pass.
class CoroutineStack : public IBehaviour {
public:
    bool Call(std::shared_ptr<Coroutine> coroutine) override;
    void Start(std::shared_ptr<Coroutine> coroutine) override;
    // One pass; true while anything is left on the stack.
    bool Run();
    bool Empty() const { return m_stack.empty(); }
    std::size_t Depth() const { return m_stack.size(); }
    void Clear() { m_stack.clear(); }

private:
    std::vector<std::shared_ptr<Coroutine>> m_stack;
};

// A coroutine made of a function called once per step (true while running).
template <class F> class FunctionCoroutine : public Coroutine {
public:
    explicit FunctionCoroutine(F step) : m_step(std::move(step)) {}
    bool Resume() override { return m_step(); }

private:
    F m_step;
};

template <class F> std::shared_ptr<Coroutine> MakeCoroutine(F step) {
    return std::make_shared<FunctionCoroutine<F>>(std::move(step));
}

} // namespace net
