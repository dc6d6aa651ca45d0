#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <cstdint>
#include <memory>

// The game's one random number generator. Every rule that needs chance draws from it in a fixed
// order, so machines that replay the same input draw the same numbers. Its whole state is the
// 8-byte record {state, counter}, which the online exchange copies between machines.
class CRandom : public Kernel::CSemaphoreSuper {
public:
    struct State {
        int32_t state;
        int32_t counter;
    };
    static_assert(sizeof(State) == 8);

    explicit CRandom(int32_t seed) : m_state{1, seed} {}
    CRandom(const CRandom&) = delete;
    CRandom& operator=(const CRandom&) = delete;
    ~CRandom() override;

    // One draw from the global instance: 0 .. 0x7FFFFFFE.
    static uint32_t Rand();
    // One draw reduced to 0 .. range-1. An empty range (0) or one whose double no longer fits in
    // 32 bits is refused: the draw still happens, so the sequence stays in step, and 0 is returned.
    uint32_t Next(uint32_t range);
    // The unreduced draw value of one step.
    uint32_t Step();

    void GetState(State& out) const { out = m_state; }
    void SetState(const State& in) { m_state = in; }

    // The process-wide instance, made at start-up and kept until shutdown. Asked for while there is
    // none, it is made with seed 0.
    static std::shared_ptr<CRandom> GetInstance();
    static void SetInstance(std::shared_ptr<CRandom> instance);
    // Where the instance is kept. By default in this class; the game installs the holder of its
    // current game state, so that every draw and the online exchange use that state's generator.
    using InstanceHolder = std::shared_ptr<CRandom>& (*)();
    static void SetInstanceHolder(InstanceHolder holder);
    // The start-up seed from the local date and time, in 32-bit arithmetic.
    static int32_t SeedFromTime(int year, int month, int day, int hour, int minute, int second);

private:
    State m_state;
};
