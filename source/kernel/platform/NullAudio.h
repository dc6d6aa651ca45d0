// The null sound output: no audio device and no samples. It plays what it is told to play (Play,
// called with each game frame's worth of sample frames), not what the wall clock says, so that on
// the null devices a voice lasts the same number of frames however fast the frames come.
#pragma once

#include "kernel/platform/AudioDevice.h"

namespace Kernel::Platform {

class NullAudio final : public AudioDevice {
public:
    bool Open() override;
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    std::uint32_t QueuedBlocks(std::uint32_t blockBytes) const override;
    void Queue(const void* data, std::uint32_t bytes) override;
    bool TakesSamples() const override { return false; }
    // Counts `frames` more stereo frames as played.
    void Play(std::uint32_t frames);

private:
    bool m_open = false;
    // Bytes played and bytes queued since the output was opened; a queue that ran dry starts again
    // from what has been played.
    std::uint64_t m_played = 0;
    std::uint64_t m_queued = 0;
};

} // namespace Kernel::Platform
