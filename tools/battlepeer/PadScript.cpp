#include "PadScript.h"

namespace BattlePeer {

std::uint32_t PadScript::Next() {
    const std::uint32_t frame = m_frame++;
    // A press every fourth frame, released in between so that each one is a new trigger.
    if (frame % 4 != 0) return 0;
    return Press(frame / 4);
}

std::uint32_t PadScript::PressAt(std::uint64_t place, std::uint32_t k) {
    return Press(static_cast<std::uint32_t>(place ^ place >> 32) * 0x85EBCA6Bu + k);
}

std::uint32_t PadScript::Press(std::uint32_t k) {
    std::uint32_t x = m_seed * 2654435761u ^ k * 0x9E3779B9u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    ++m_presses;
    const std::uint32_t pick = x % 20;
    if (pick < 11) return kDecide;
    if (pick < 14) return kCancel;
    return 1u << (pick % 4); // up, down, left, right
}

} // namespace BattlePeer
