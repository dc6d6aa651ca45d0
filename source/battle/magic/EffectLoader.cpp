/*
 * Serialises effect loading: a start blocks its caller until the recorded loader has ended, then
 * runs the load on a new thread, or directly when there is no kernel scheduler.
 */
#include "battle/magic/EffectLoader.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <memory>
#include <utility>

namespace Battle {

void JoinEffectLoader() {
    BtMagic& player = BtMagic::Instance();
    while (player.LoaderRunning()) Kernel::SleepTicks(1);
}

void StartEffectLoaderThread(const char* name, std::function<void()> load) {
    JoinEffectLoader();
    if (!Kernel::g_Thread) {
        if (load) load();
        return;
    }
    std::shared_ptr<Utility::Thread> thread = Utility::Thread::Create([load = std::move(load)] {
        LoaderHold::Pass(kEffectLoaderHold);
        if (load) load();
    });
    // Recorded before it starts, so the player already knows the thread when loading begins.
    BtMagic::Instance().RecordLoader(thread);
    thread->Start(name, Kernel::CThread::GetCurrentThreadPriority() + 1);
}

} // namespace Battle
