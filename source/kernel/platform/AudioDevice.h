// A sound output that the mixer queues its blocks on: signed 16-bit stereo frames at 48 kHz.
#pragma once

#include <cstdint>

namespace Kernel::Platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output; false (and no output) when there is none.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Blocks of `blockBytes` still queued (a started block counts as one).
    virtual std::uint32_t QueuedBlocks(std::uint32_t blockBytes) const = 0;
    // Queues `bytes` bytes of frames; `data` may be null for an output that takes no samples.
    virtual void Queue(const void* data, std::uint32_t bytes) = 0;
    // False for an output that plays nothing: the mixer then only advances its voices and queues
    // blocks without samples.
    virtual bool TakesSamples() const { return true; }
};

} // namespace Kernel::Platform
