// Kernel::Utility::CPCMBuffer: a plain queue of stereo 16-bit frames that a producer (the movie
// player's audio) fills and the mixer drains.
#pragma once

#include "kernel/sound/CDecodeSoundBase.h"

#include <vector>

namespace Kernel::Utility {

class CPCMBuffer final : public CDecodeSoundBase {
public:
    explicit CPCMBuffer(std::uint32_t capacity, float volume = 1.0f, float pan = 0.0f, float rate = 1.0f);

    // Appends up to `frames` frames (as many as fit); returns the number taken.
    std::uint32_t Push(const std::int16_t* samples, std::uint32_t frames);
    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Buffered();
    void SetFinished(bool finished) { m_finished.store(finished); }

    bool Mix(std::int16_t* out, std::uint32_t frames) override;
    bool IsActive() override { return true; }
    bool IsFinished() override { return m_finished.load(); }
    void Pause() override { m_paused.store(true); }
    void Resume() override { m_paused.store(false); }
    bool IsPaused() override { return m_paused.load(); }
    void SetLoopCount(int) override {}

private:
    std::uint32_t m_capacity;
    std::vector<std::int16_t> m_samples;
    std::uint32_t m_read = 0; // first waiting frame
    std::uint32_t m_buffered = 0;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_paused{false};
};

} // namespace Kernel::Utility
