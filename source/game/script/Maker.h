// A replaceable maker: a function slot through which the board code makes what a later part of the
// game provides (a coroutine, a behaviour, a load step). It starts with a default; a test replaces it
// for its own lifetime through a Scope, which puts the previous function back when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace Game {

template <class Signature> class Maker;

template <class R, class... Args> class Maker<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    explicit Maker(Function function) : m_function(std::move(function)) {}
    Maker(const Maker&) = delete;
    Maker& operator=(const Maker&) = delete;

    R operator()(Args... args) const { return m_function(std::forward<Args>(args)...); }
    const Function& Get() const { return m_function; }
    // Changes whenever a Scope puts a function in or back, so that what was made through the
    // maker before can be told from what its present function makes.
    std::uint64_t Generation() const { return m_generation; }

    class Scope {
    public:
        Scope(Maker& maker, Function function) : m_maker(maker), m_previous(std::move(maker.m_function)) {
            m_maker.m_function = std::move(function);
            ++m_maker.m_generation;
        }
        ~Scope() {
            m_maker.m_function = std::move(m_previous);
            ++m_maker.m_generation;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Maker& m_maker;
        Function m_previous;
    };

private:
    Function m_function;
    std::uint64_t m_generation = 0;
};

} // namespace Game
