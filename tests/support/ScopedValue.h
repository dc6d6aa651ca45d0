// Sets a global of the game for the life of the scope and gives the old value back on exit, so
// that what one test sets up never reaches the next test of the same process.
#pragma once

#include <utility>

namespace TestSupport {

template <class T>
class ScopedValue {
public:
    ScopedValue(T& target, T value) : m_target(target), m_saved(std::exchange(target, std::move(value))) {}
    ~ScopedValue() { m_target = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_target;
    T m_saved;
};

} // namespace TestSupport
