// The null sound output: no audio device and no samples. It takes the mixer's blocks at the pace
// a real output plays them (48 kHz, in real time), so voices still advance and finish while
// nothing is mixed or heard.
#pragma once

#include "kernel/platform/AudioDevice.h"

#include <chrono>

namespace Kernel::Platform {

class NullAudio final : public AudioDevice {
public:
    bool Open() override;
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    std::uint32_t QueuedBlocks(std::uint32_t blockBytes) const override;
    void Queue(const void* data, std::uint32_t bytes) override;
    bool TakesSamples() const override { return false; }

private:
    using Clock = std::chrono::steady_clock;
    bool m_open = false;
    // When everything queued so far has played; a queue that ran dry starts again from now.
    Clock::time_point m_playedOut;
};

} // namespace Kernel::Platform
