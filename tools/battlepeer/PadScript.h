// The hand at a battle peer's keyboard: a seeded script of presses (decide, cancel and the four
// directions), one press every few frames, each held for one frame. The same seed gives the same
// presses in the same input frames. A script of decide alone makes every choice the same however
// the frames of the two machines fall.
#pragma once

#include <cstdint>

namespace BattlePeer {

class PadScript {
public:
    static constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;

    // decideOnly: every press is decide (the first entry of every menu, whatever the timing).
    PadScript(std::uint32_t seed, bool decideOnly) : m_seed(seed), m_decideOnly(decideOnly) {}
    // The buttons held in the next frame.
    std::uint32_t Next();
    int Presses() const { return m_presses; }

private:
    std::uint32_t m_seed;
    bool m_decideOnly;
    std::uint32_t m_frame = 0;
    int m_presses = 0;
};

} // namespace BattlePeer
