// A service that a lower layer calls and a higher layer provides. The lower layer owns the
// interface I, whose virtual functions have the defaults of a program without the higher layer;
// the start-up binds the real implementation once, and a test binds its own through a Scope, which
// puts the previous binding back when it ends.
#pragma once

namespace Utility {

template <class I>
class Service {
public:
    // The bound implementation, or the interface's defaults when none is bound.
    static I& Get() { return s_bound ? *s_bound : Default(); }
    static bool IsBound() { return s_bound != nullptr; }
    // Binds impl for the life of the program (null unbinds).
    static void Bind(I* impl) { s_bound = impl; }

    class Scope {
    public:
        explicit Scope(I& impl) : m_previous(s_bound) { s_bound = &impl; }
        ~Scope() { s_bound = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        I* m_previous;
    };

private:
    static I& Default() {
        static I instance;
        return instance;
    }
    static inline I* s_bound = nullptr;
};

} // namespace Utility
