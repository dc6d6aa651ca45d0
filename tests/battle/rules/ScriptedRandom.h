// A scripted game generator for the battle rules: the test lists what each coming CRandom::Rand
// value must be (an exact low byte, a byte range, a masked value), and the generator is put into a
// state whose next draws are such values. The draws a rule makes are then counted with the
// generator's own counter.
#pragma once

#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace BattleTest {

// One coming draw: (value AND mask) within [lo, hi], and, when modulus is set, value mod modulus ==
// remainder.
struct Draw {
    std::uint32_t mask = 0;
    std::uint32_t lo = 0;
    std::uint32_t hi = 0;
    std::uint32_t modulus = 0;
    std::uint32_t remainder = 0;

    bool Accepts(std::uint32_t value) const {
        const std::uint32_t masked = value & mask;
        if (masked < lo || masked > hi) return false;
        return modulus == 0 || value % modulus == remainder;
    }
};

// A random byte (low 8 bits) of exactly b.
inline Draw Byte(int b) { return {0xFFu, std::uint32_t(b), std::uint32_t(b)}; }
inline Draw ByteAtMost(int b) { return {0xFFu, 0, std::uint32_t(b)}; }
inline Draw ByteAbove(int b) { return {0xFFu, std::uint32_t(b + 1), 0xFFu}; }
// (value AND mask) == masked.
inline Draw Masked(std::uint32_t mask, std::uint32_t masked) { return {mask, masked, masked}; }
// Bit 1 of the value set or clear.
inline Draw Bit1(bool set) { return Masked(2u, set ? 2u : 0u); }
inline Draw Modulo(std::uint32_t modulus, std::uint32_t remainder) { return {0, 0, 0, modulus, remainder}; }
inline Draw Any() { return {}; }

namespace detail {

// One step of the generator on a bare state, as CRandom::Step and CRandom::Rand compute it.
inline std::uint32_t Step(std::int32_t& x, std::int32_t& c) {
    const std::int64_t t = (static_cast<std::int64_t>(x) * static_cast<std::int64_t>(c)) >> 3;
    const std::uint32_t u = static_cast<std::uint32_t>(static_cast<std::uint64_t>(t));
    x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + 294u + u);
    c = static_cast<std::int32_t>(static_cast<std::uint32_t>(c) + 1u);
    return (u % 0xFFFFFFFEu) >> 1;
}

} // namespace detail

// The counter the scripted state starts from, to count the draws made since.
inline std::int32_t& ScriptCounter() {
    static std::int32_t counter = 0;
    return counter;
}

// Puts the global generator into a state whose next draws pass `draws` in order; returns the values
// they will have (empty, with a test failure, when no state was found). The low bits of consecutive
// draws depend on the low bits of both halves of the state, so candidate states are spread over
// both, from a fixed sequence: the same script always finds the same state.
inline std::vector<std::uint32_t> ScriptRandom(const std::vector<Draw>& draws) {
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t tries = 0; tries < (1ull << 28); ++tries) {
        // splitmix64
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const std::int32_t start = static_cast<std::int32_t>(static_cast<std::uint32_t>(z));
        const std::int32_t counter = static_cast<std::int32_t>((z >> 32) & 0x3FFFFFFFu) + 1;
        std::int32_t x = start;
        std::int32_t c = counter;
        std::vector<std::uint32_t> values;
        bool ok = true;
        for (const Draw& d : draws) {
            const std::uint32_t v = detail::Step(x, c);
            if (!d.Accepts(v)) {
                ok = false;
                break;
            }
            values.push_back(v);
        }
        if (!ok) continue;
        CRandom::GetInstance()->SetState({start, counter});
        ScriptCounter() = counter;
        return values;
    }
    ADD_FAILURE() << "no generator state gives the scripted draws";
    return {};
}

// The draws made since the last ScriptRandom.
inline int DrawsSinceScript() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s.counter - ScriptCounter();
}

} // namespace BattleTest
