#pragma once

#include "foundation/FinalizerList.h"

#include <mutex>

namespace Utility {

// A long-lived service made on first use: the creator runs once under a once-flag (a creator that
// throws leaves the flag unset, so the next access tries again) and registers the destroyer with
// the finaliser list, which shutdown runs.
template <class T> class Singleton {
public:
    virtual ~Singleton() = default;

    static T& GetInstance() {
        std::call_once(s_once, &Singleton::Create);
        return *s_instance;
    }
    static T* GetInstancePointer() { return s_instance; }
    static void Destroy() {
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    Singleton() = default;

private:
    static void Create() {
        s_instance = new T();
        RegisterFinalizer(&Singleton::Destroy);
    }

    static inline T* s_instance = nullptr;
    static inline std::once_flag s_once;
};

} // namespace Utility
