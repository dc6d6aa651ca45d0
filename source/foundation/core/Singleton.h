#pragma once

#include "foundation/core/FinalizerList.h"

#include <atomic>
#include <mutex>

namespace Utility {

// A long-lived service made on first use: the creator runs under the class's own lock (a creator
// that throws leaves no instance, so the next access tries again) and registers the destroyer
// with the finaliser list, which shutdown runs. After the finaliser has destroyed it, the next use
// makes it anew (a second game run in the same process, as the tests do).
template <class T> class Singleton {
public:
    virtual ~Singleton() = default;

    static T& GetInstance() {
        if (T* instance = s_instance.load(std::memory_order_acquire)) return *instance;
        std::lock_guard lock(s_mutex);
        if (!s_instance.load(std::memory_order_relaxed)) Create();
        return *s_instance.load(std::memory_order_relaxed);
    }
    static T* GetInstancePointer() { return s_instance.load(std::memory_order_acquire); }
    static void Destroy() {
        std::lock_guard lock(s_mutex);
        delete s_instance.exchange(nullptr);
    }

protected:
    Singleton() = default;

private:
    static void Create() {
        T* instance = new T();
        s_instance.store(instance, std::memory_order_release);
        RegisterFinalizer(&Singleton::Destroy);
    }

    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::recursive_mutex s_mutex;
};

} // namespace Utility
