// The program's one coroutine kernel. Every sequence that lasts longer than a frame is a
// Utility::Coroutine stepped once per pass from a stack on which only the top entry runs: the scene
// scripts and their waits (T = the owning behaviour), the message and moving windows (T = the
// window), and the online layer's waits (Coroutine<>, see net/Coroutine.h), which the game puts on
// the behaviour's own stack.
#pragma once

#include "kernel/memory/QXAllocator.h"

#include <deque>
#include <memory>

namespace Utility {

template <class T = void> class Coroutine;

namespace detail {

// The stack of a Coroutine<T>::Manager. Owner is the value handed to every step (none for
// Coroutine<>).
template <class T, class... Owner> class CoroutineStack {
public:
    using Entry = std::shared_ptr<Coroutine<T>>;

    CoroutineStack() = default;
    CoroutineStack(const CoroutineStack&) = delete;
    CoroutineStack& operator=(const CoroutineStack&) = delete;
    virtual ~CoroutineStack() { Clear(); }

    // Pushes co; its first step runs on the next Run.
    void Start(const Entry& co) {
        co->SetResumePoint(Coroutine<T>::kStart);
        m_stack.push_back(co);
    }

    // Pushes co and runs its first step at once; true while it is still running.
    bool Call(const Entry& co, Owner... owner) {
        co->SetResumePoint(Coroutine<T>::kStart);
        m_stack.push_back(co);
        if ((*co)(owner...)) return true;
        if (!m_stack.empty()) m_stack.pop_back();
        return false;
    }

    // One pass: coroutines that finish let the one beneath resume in the same pass.
    bool Run(Owner... owner) {
        while (!m_stack.empty()) {
            Entry top = m_stack.back();
            if ((*top)(owner...)) {
                if (!m_stack.empty() && m_stack.back()->GetResumePoint() == Coroutine<T>::kRestartBelow) {
                    m_stack.pop_back();
                    // With nothing beneath, the restart has nothing to restart: the stack is left empty.
                    if (!m_stack.empty()) {
                        Entry below = m_stack.back();
                        Restart(below);
                    }
                }
                return true;
            }
            if (!m_stack.empty()) m_stack.pop_back();
        }
        return false;
    }

    // Empties the stack and makes co its only entry, back at its start.
    void Restart(const Entry& co) {
        Entry keep = co;
        keep->SetResumePoint(Coroutine<T>::kStart);
        Clear();
        m_stack.push_back(keep);
    }

    void Clear() {
        // Top first, so that coroutines go in the reverse order of their starting.
        while (!m_stack.empty())
            m_stack.pop_back();
    }

    bool Empty() const { return m_stack.empty(); }
    std::size_t Size() const { return m_stack.size(); }
    const Entry& Top() const { return m_stack.back(); }
    const Entry& At(std::size_t i) const { return m_stack[i]; }

private:
    std::deque<Entry, QX::Allocator<Entry>> m_stack;
};

} // namespace detail

// A stackless coroutine: the body is a state machine over the resume point, stepped once per pass.
// Resume points: 0 not started, a positive value a suspension point, -1 finished, -2 finish and
// restart the coroutine beneath.
template <class T> class Coroutine {
public:
    static constexpr int kStart = 0;
    static constexpr int kFinished = -1;
    static constexpr int kRestartBelow = -2;

    virtual ~Coroutine() = default;
    // One step; true when suspended, false when finished.
    virtual bool operator()(T value) = 0;

    int GetResumePoint() const { return m_resume; }
    void SetResumePoint(int point) { m_resume = point; }

    // The stack of running coroutines of one owner; only the top one runs. Call and Run hand the
    // owner to the steps.
    class Manager;

protected:
    int m_resume = 0;
};

// A coroutine whose steps take no value: it holds whatever it works on itself.
template <> class Coroutine<void> {
public:
    static constexpr int kStart = 0;
    static constexpr int kFinished = -1;
    static constexpr int kRestartBelow = -2;

    virtual ~Coroutine() = default;
    virtual bool operator()() = 0;

    int GetResumePoint() const { return m_resume; }
    void SetResumePoint(int point) { m_resume = point; }

    // The same stack; Call and Run take no owner.
    class Manager;

protected:
    int m_resume = 0;
};

template <class T> class Coroutine<T>::Manager : public detail::CoroutineStack<T, T> {};

class Coroutine<void>::Manager : public detail::CoroutineStack<void> {};

} // namespace Utility
