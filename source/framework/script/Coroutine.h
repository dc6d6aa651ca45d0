#pragma once

#include "kernel/memory/QXAllocator.h"

#include <deque>
#include <memory>

namespace Utility {

// A stackless coroutine: the body is a state machine over the resume point, stepped once per pass.
// Resume points: 0 not started, a positive value a suspension point, -1 finished, -2 finish and
// restart the coroutine beneath.
template <class T = void> class Coroutine {
public:
    static constexpr int kStart = 0;
    static constexpr int kFinished = -1;
    static constexpr int kRestartBelow = -2;

    virtual ~Coroutine() = default;
    // One step; true when suspended, false when finished.
    virtual bool operator()(T value) = 0;

    int GetResumePoint() const { return m_resume; }
    void SetResumePoint(int point) { m_resume = point; }

    class Manager;

protected:
    int m_resume = 0;
};

template <> class Coroutine<void> {
public:
    virtual ~Coroutine() = default;
    virtual bool operator()() = 0;
    int GetResumePoint() const { return m_resume; }
    void SetResumePoint(int point) { m_resume = point; }

protected:
    int m_resume = 0;
};

// The stack of running coroutines of one owner; only the top one runs.
template <class T> class Coroutine<T>::Manager {
public:
    using Entry = std::shared_ptr<Coroutine<T>>;

    Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    virtual ~Manager() { Clear(); }

    // Pushes co; its first step runs on the next Run.
    void Start(const Entry& co) {
        co->SetResumePoint(0);
        m_stack.push_back(co);
    }

    // Pushes co and runs its first step at once; true while it is still running.
    bool Call(const Entry& co, T owner) {
        co->SetResumePoint(0);
        m_stack.push_back(co);
        if ((*co)(owner)) return true;
        if (!m_stack.empty()) m_stack.pop_back();
        return false;
    }

    // One pass: coroutines that finish let the one beneath resume in the same pass.
    bool Run(T owner) {
        while (!m_stack.empty()) {
            Entry top = m_stack.back();
            if ((*top)(owner)) {
                if (!m_stack.empty() && m_stack.back()->GetResumePoint() == kRestartBelow) {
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
        keep->SetResumePoint(0);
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

} // namespace Utility
