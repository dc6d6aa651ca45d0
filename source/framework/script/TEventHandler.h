#pragma once

#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Utility {

// A hook list, and also the hook a scene keeps as a member: a hook object is built from a function
// and a priority, and its key is its own address. Call runs the hooks by ascending priority, hooks of
// equal priority in the order they were added. The mutex is held while hooks run, so a hook must
// not add or remove hooks of the list that calls it.
template <class T> class TEventHandler {
public:
    using Function = std::function<void(T&)>;

    TEventHandler() = default;
    TEventHandler(Function fn, int32_t priority) : m_function(std::move(fn)), m_priority(priority) {}
    TEventHandler(const TEventHandler&) = delete;
    TEventHandler& operator=(const TEventHandler&) = delete;
    virtual ~TEventHandler() = default;

    void Add(const TEventHandler& hook) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_entries.push_back(Entry{&hook, hook.m_function, hook.m_priority});
    }

    // Removes the first entry of hook; a hook that is not in the list is ignored.
    void Remove(const TEventHandler& hook) {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == &hook; });
        if (it != m_entries.end()) m_entries.erase(it);
    }

    void Call(T& target) {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
        for (Entry& e : m_entries)
            e.function(target);
    }

    void Clear() {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_entries.clear();
    }

    std::size_t Size() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_entries.size();
    }

private:
    struct Entry {
        const TEventHandler* key;
        Function function;
        int32_t priority;
    };

    Function m_function;
    int32_t m_priority = 0;
    std::vector<Entry, QX::Allocator<Entry>> m_entries;
    std::mutex m_mutex;
};

} // namespace Utility
