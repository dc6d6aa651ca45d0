/*
 * Steps a stack of coroutines, removing each finished one by search, since it may no longer be on
 * top.
 */
#include "net/Coroutine.h"

#include <algorithm>

namespace net {

bool CoroutineStack::Call(std::shared_ptr<Coroutine> coroutine) {
    m_stack.push_back(coroutine);
    if (coroutine->Resume()) return true;
    auto it = std::find(m_stack.begin(), m_stack.end(), coroutine);
    if (it != m_stack.end()) m_stack.erase(it);
    return false;
}

void CoroutineStack::Start(std::shared_ptr<Coroutine> coroutine) {
    m_stack.push_back(std::move(coroutine));
}

bool CoroutineStack::Run() {
    while (!m_stack.empty()) {
        auto top = m_stack.back();
        std::size_t depth = m_stack.size();
        if (top->Resume()) return true;
        // The step may have pushed further coroutines above itself before it ended.
        auto it = std::find(m_stack.begin(), m_stack.end(), top);
        if (it != m_stack.end()) m_stack.erase(it);
        // An ended step that pushed a successor leaves the stack no shorter (2, then 3, then 2),
        // so the successor waits for the next pass.
        if (m_stack.size() >= depth) return true;
    }
    return false;
}

} // namespace net
