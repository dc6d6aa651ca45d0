/*
 * Counts runs by name in one map, with a single mutex held around each access.
 */
#include "foundation/core/StandIns.h"

#include <mutex>

namespace Utility {

namespace StandInsLocal {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, int>& Runs() {
    static std::map<std::string, int> runs;
    return runs;
}

} // namespace StandInsLocal

void NoteStandIn(std::string_view name) {
    const std::lock_guard<std::mutex> hold(StandInsLocal::Lock());
    ++StandInsLocal::Runs()[std::string(name)];
}

std::map<std::string, int> StandInsRun() {
    const std::lock_guard<std::mutex> hold(StandInsLocal::Lock());
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // counting.
    return StandInsLocal::Runs();
}

void ClearStandIns() {
    const std::lock_guard<std::mutex> hold(StandInsLocal::Lock());
    StandInsLocal::Runs().clear();
}

} // namespace Utility
