// The sound device over SDL: one queued audio stream of signed 16-bit stereo frames at 48 kHz.
// The mixer pushes whole blocks and asks how many are still waiting.
#pragma once

#include "kernel/platform/AudioDevice.h"

#include <cstdint>

union SDL_Event;

namespace Kernel::Platform {

class AudioOutput final : public AudioDevice {
public:
    AudioOutput() = default;
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default output device; false (and no device) when there is none.
    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return m_device != 0; }
    std::uint32_t QueuedBlocks(std::uint32_t blockBytes) const override;
    void Queue(const void* data, std::uint32_t bytes) override;

    // Counts arrivals and removals of output devices (SDL's event hook calls OnEvent); the mixer
    // reopens its output when the count moves.
    static std::uint32_t DeviceChangeCount();
    static void OnEvent(const SDL_Event& event);

private:
    std::uint32_t m_device = 0;
    bool m_subsystem = false;
};

} // namespace Kernel::Platform
