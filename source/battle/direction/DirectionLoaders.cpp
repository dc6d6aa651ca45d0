#include "battle/direction/DirectionLoaders.h"

#include "battle/magic/BtMagic.h"
#include "battle/effects/EffectTables.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

namespace Battle {

namespace {

bool StartLoader(const EffectEntry* row, const char* name) {
    if (!row || !row->loadResource) return false;
    void (*load)() = row->loadResource;
    if (!Kernel::g_Thread) {
        // No scheduler (tools and some tests): the load runs at once.
        load();
        BtMagic::Instance().RecordLoader(nullptr);
        return true;
    }
    std::shared_ptr<Utility::Thread> thread = Utility::Thread::Create([load] { load(); });
    BtMagic::Instance().RecordLoader(thread);
    thread->Start(name, Kernel::CThread::GetCurrentThreadPriority() + 1);
    return true;
}

} // namespace

bool StartEffectLoader(int effectCode) { return StartLoader(ExtraEffectRow(effectCode - 3), "Read Effect"); }

bool StartDefenceLoader(int defenceMagic) { return StartLoader(DefenceEffectRow(defenceMagic), "Read DfcMgc"); }

} // namespace Battle
