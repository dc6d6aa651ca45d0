#pragma once

#include <cstdint>

namespace Kernel {

struct ThreadRecord;

// The scheduler's interface. Only Sleep is implemented here; Kernel::CThread does the rest.
class CThreadBase {
public:
    virtual ~CThreadBase() = default;
    virtual int CreateThread(std::uint64_t* outId, void (*entry)(void*), void* argument, std::uint32_t priority,
                             std::uint32_t stackSize, const char* name) = 0;
    [[noreturn]] virtual void ExitThread() = 0;
    virtual void Sleep(std::uint32_t ticks);
    virtual std::uint32_t GetMaxRunning() = 0;
    virtual void Lock() = 0;
    virtual bool TryLock() = 0;
    virtual void Unlock() = 0;
    virtual void RequestChangeThread() = 0;
    virtual ThreadRecord* GetCurrentThreadRecord() = 0;
};

} // namespace Kernel
