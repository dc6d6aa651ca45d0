#include "support/FrameWatchdog.h"

#include "battle/load/LoaderList.h"
#include "foundation/save/SaveDataService.h"
#include "shell/GameMain.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameMain.h"
#include "kernel/thread/Thread.h"
#include "support/MessageRecorder.h"
#include "support/TextLayoutWatch.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

namespace TestSupport {

namespace {

// The automatic key queue, head first: button and the updates it still waits.
std::string DescribeKeyQueue() {
    const std::vector<Game::AutoKey> queue = Game::AutoKeyQueue();
    if (queue.empty()) return "(empty)";
    std::ostringstream out;
    for (const Game::AutoKey& key : queue)
        out << "0x" << std::hex << key.button << std::dec << " in " << key.frames << "; ";
    return out.str();
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The frames of one wait that are not counted while workers or saves are under way; after them,
// every frame counts again, so a worker that hangs still ends the wait.
constexpr int kWorkerFrames = 10000;

} // namespace

std::function<std::string()> FrameWatchdog::keyQueueReport = DescribeKeyQueue;

bool WaitForWorkers() {
    if (Utility::Thread::AnyRunning())
        Utility::Thread::JoinRunning(Battle::LoaderList::Instance().AnyRunning() ? 1000 : 20);
    if (SaveData::Service* saves = SaveData::Service::GetInstancePointer()) saves->WaitForTransfer();
    return !Utility::Thread::AnyRunning();
}

bool FrameWatchdog::RunUntil(const std::function<bool()>& done, int budget, const std::string& what) const {
    for (int frame = 0, workerFrames = 0; frame < budget;) {
        if (done()) return true;
        GameHarness::Frame();
        TextLayoutWatch::AfterFrame();
        // A frame after which a worker still runs is not counted against the budget, so how many
        // frames a loader takes on a loaded machine changes no outcome.
        if (WaitForWorkers() || ++workerFrames > kWorkerFrames) ++frame;
    }
    if (done()) return true;
    ADD_FAILURE() << "still waiting for " << what << " after " << budget << " frames\n" << Report();
    return false;
}

std::string FrameWatchdog::Report() const {
    std::ostringstream out;
    out << "coroutine stacks:\n";
    if (Game::GameMain* mode = Game::GameMain::Current()) {
        for (const auto& behaviour : mode->GetMain().GetBehaviours()) {
            const auto& object = *behaviour;
            const auto& stack = object.GetCoroutines();
            out << "  " << TypeName(typeid(object)) << " (" << stack.Size() << ")\n";
            for (std::size_t i = stack.Size(); i-- > 0;) {
                const auto& co = *stack.At(i);
                out << "    " << TypeName(typeid(co)) << " at " << co.GetResumePoint() << "\n";
            }
        }
    } else {
        out << "  (no board mode)\n";
    }
    out << "automatic key queue:\n  " << (keyQueueReport ? keyQueueReport() : std::string("(none)")) << "\n";
    out << "last messages:\n" << (m_messages ? m_messages->Last(8) : std::string("  (not recorded)\n"));
    return out.str();
}

} // namespace TestSupport
