// The hand at a battle peer's keyboard: a seeded script of presses (decide, cancel and the four
// directions), one press every few frames, each held for one frame. The same seed gives the same
// presses in the same input frames.
#pragma once

#include <cstdint>

namespace BattlePeer {

class PadScript {
public:
    static constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;

    explicit PadScript(std::uint32_t seed) : m_seed(seed) {}
    // The buttons held in the next frame.
    std::uint32_t Next();
    // For a hand that chooses its own moments: its k-th press where the game stands at `place` (a
    // digest of what the game shows). The same seed, place and k give the same press, whatever
    // presses the hand made before elsewhere.
    std::uint32_t PressAt(std::uint64_t place, std::uint32_t k);
    int Presses() const { return m_presses; }

private:
    std::uint32_t Press(std::uint32_t k);

    std::uint32_t m_seed;
    std::uint32_t m_frame = 0;
    int m_presses = 0;
};

} // namespace BattlePeer
