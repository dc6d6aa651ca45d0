#pragma once

#include "foundation/core/FinalizerList.h"

#include <mutex>

namespace Utility {

// A singleton whose instance is released when its user is done and made again on the next use.
template <class T> class SingletonR {
public:
    virtual ~SingletonR() = default;

    static T& GetInstance() {
        std::lock_guard<std::mutex> guard(s_mutex);
        if (!s_instance) {
            s_instance = new T();
            RegisterFinalizer(&SingletonR::Destroy);
        }
        return *s_instance;
    }
    static T* GetInstancePointer() { return s_instance; }
    static void Release() {
        std::lock_guard<std::mutex> guard(s_mutex);
        UnregisterFinalizer(&SingletonR::Destroy);
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    SingletonR() = default;

private:
    static void Destroy() {
        delete s_instance;
        s_instance = nullptr;
    }

    static inline T* s_instance = nullptr;
    static inline std::mutex s_mutex;
};

} // namespace Utility
