/*
 * Keeps destroy functions with their priorities in one mutex-guarded list and runs them at
 * shutdown. Entries join at priority 0, which a later call may change; the order is worked out
 * only when the list is run.
 */
#include "foundation/core/FinalizerList.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace FinalizerListLocal {

struct FinalizerEntry {
    FinalizerFunction function;
    int32_t priority;
};

// A function-local static is built on the first call, so registering works even during another
// file's static initialisation.
std::mutex& FinalizerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<FinalizerEntry>& Finalizers() {
    static std::vector<FinalizerEntry> list;
    return list;
}

} // namespace FinalizerListLocal

// Duplicates are not looked for: a function registered twice has two entries and runs twice.
void RegisterFinalizer(FinalizerFunction fn) {
    std::lock_guard<std::mutex> guard(FinalizerListLocal::FinalizerMutex());
    FinalizerListLocal::Finalizers().push_back({fn, 0});
}

void UnregisterFinalizer(FinalizerFunction fn) {
    std::lock_guard<std::mutex> guard(FinalizerListLocal::FinalizerMutex());
    auto& list = FinalizerListLocal::Finalizers();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const FinalizerListLocal::FinalizerEntry& e) { return e.function == fn; });
    if (it != list.end()) list.erase(it);
}

bool SetFinalizerPriority(FinalizerFunction fn, int32_t priority) {
    std::lock_guard<std::mutex> guard(FinalizerListLocal::FinalizerMutex());
    auto& list = FinalizerListLocal::Finalizers();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const FinalizerListLocal::FinalizerEntry& e) { return e.function == fn; });
    if (it == list.end()) return false;
    it->priority = priority;
    return true;
}

// With A, B and C registered in that order and set to 0, -1 and 0, the calls go B, A, C. The mutex
// is not recursive and stays locked throughout, which is why a destroyer cannot register or
// unregister anything.
void RunFinalizers() {
    std::lock_guard<std::mutex> guard(FinalizerListLocal::FinalizerMutex());
    auto& list = FinalizerListLocal::Finalizers();
    // A stable order for every list length, so shutdown does the same on every run.
    std::stable_sort(list.begin(), list.end(), [](const FinalizerListLocal::FinalizerEntry& a, const FinalizerListLocal::FinalizerEntry& b) {
        return a.priority < b.priority;
    });
    for (const FinalizerListLocal::FinalizerEntry& e : list)
        e.function();
    list.clear();
}

std::size_t FinalizerCount() {
    std::lock_guard<std::mutex> guard(FinalizerListLocal::FinalizerMutex());
    return FinalizerListLocal::Finalizers().size();
}
