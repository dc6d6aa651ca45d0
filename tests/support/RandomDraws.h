// The generator as tests read it: its state now, and the values the next CRandom::Rand() calls
// return from a state, read from a copy so that the game's own generator does not move.
#pragma once

#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace TestSupport {

inline CRandom::State Random() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

// The next n draws from `state`, and (when asked) the state after them.
inline std::vector<std::uint32_t> DrawsFrom(const CRandom::State& state, int n, CRandom::State* after = nullptr) {
    CRandom copy(0);
    copy.SetState(state);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < n; ++i)
        draws.push_back((copy.Step() % 0xFFFFFFFEu) >> 1);
    if (after) copy.GetState(*after);
    return draws;
}

// The first state of a fixed series ({v, 8}, v from 1) whose next two draws satisfy wanted.
inline CRandom::State StateWhere(const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 100000; ++v) {
        const CRandom::State state{v, 8};
        if (wanted(DrawsFrom(state, 2))) return state;
    }
    ADD_FAILURE() << "no such state";
    return {};
}

// A draw source for rules that take their draws from a function: hands out the given values in
// order, counts what was taken, and fails the test when more is asked than was given.
class ListedDraws {
public:
    explicit ListedDraws(std::vector<std::uint32_t> values) : m_values(values.begin(), values.end()) {}
    std::function<std::uint32_t()> Source() {
        return [this] {
            ++taken;
            if (m_values.empty()) {
                ADD_FAILURE() << "more draws than given";
                return 0u;
            }
            const std::uint32_t v = m_values.front();
            m_values.pop_front();
            return v;
        };
    }
    int taken = 0;

private:
    std::deque<std::uint32_t> m_values;
};

} // namespace TestSupport
