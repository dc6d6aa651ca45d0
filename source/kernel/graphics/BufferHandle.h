// The graphics device's record of one vertex or index buffer: a CPU copy that is always present and
// the device buffer it is uploaded to.
#pragma once

#include <cstdint>

namespace Kernel {

struct BufferHandle {
    std::uint32_t kind = 0;   // 0..7
    std::uint32_t stride = 0; // bytes per element, fixed by the kind
    std::uint32_t count = 0;
    std::uint8_t* cpuCopy = nullptr;
    std::uint32_t buffer = 0; // device buffer, made on the game thread
    bool dirty = false;       // unlocked on a loader thread: upload before the next use
};

// Element strides of the eight buffer kinds; a kind outside 0..7 has stride 0.
inline std::uint32_t BufferStride(std::uint32_t kind) {
    constexpr std::uint32_t strides[8] = {36, 32, 20, 64, 2, 12, 16, 8};
    return kind < 8 ? strides[kind] : 0;
}

} // namespace Kernel
