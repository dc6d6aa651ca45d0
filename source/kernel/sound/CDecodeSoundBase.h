// Kernel::Utility::CDecodeSoundBase: the source of one playing sound. When the mixer asks, a decoder
// writes a block of stereo 16-bit frames at 48 kHz, scaled by the voice's gains and played at the
// voice's rate.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <atomic>
#include <cstdint>

namespace Kernel {
class CSound;
}

namespace Kernel::Utility {

class CDecodeSoundBase : public CSemaphoreSuper {
public:
    struct Level {
        float left = 0.0f;
        float right = 0.0f;
    };

    CDecodeSoundBase(float volume, bool loop, int loopCount, float pan, float rate);
    ~CDecodeSoundBase() override = default;
    CDecodeSoundBase(const CDecodeSoundBase&) = delete;
    CDecodeSoundBase& operator=(const CDecodeSoundBase&) = delete;

    virtual Level GetLevel() { return {}; }
    virtual void Restart() {}
    // Writes exactly `frames` stereo frames; true when they came from the sound, false for silence.
    virtual bool Mix(std::int16_t* out, std::uint32_t frames) = 0;
    virtual bool IsActive() = 0;
    virtual bool IsFinished() = 0;
    virtual void Pause() {}
    virtual void Resume() {}
    virtual bool IsPaused() { return false; }
    // Length and position in 60 Hz frames.
    virtual int GetLength() { return 0; }
    virtual int GetPosition() { return 0; }
    virtual void SetLoopCount(int count) = 0;

    // Stores volume and pan and recomputes the gain pair.
    void SetVolumePan(float volume, float pan);
    void SetVolume(float volume) { SetVolumePan(volume, m_pan.load()); }
    void SetPan(float pan) { SetVolumePan(m_volume.load(), pan); }
    void SetRate(float rate) { m_rate.store(rate); }
    float GetVolume() const { return m_volume.load(); }
    float GetPan() const { return m_pan.load(); }
    float GetRate() const { return m_rate.load(); }
    std::int16_t GainLeft() const { return static_cast<std::int16_t>(m_gains.load() & 0xFFFF); }
    std::int16_t GainRight() const { return static_cast<std::int16_t>(m_gains.load() >> 16); }

    // The gain of one lane: value × 32767, truncated toward zero and kept within 16 bits.
    static std::int16_t GainOf(float value);

    // The owning mixer, when the decoder plays as a voice (loop-end fades and finish checks ask it).
    void SetOwner(CSound* owner) { m_owner.store(owner); }

protected:
    // Writes `frames` output frames from the stereo source `source` that holds `available` frames
    // (reading zeros past them), scaled by the gains and resampled at the rate. Advances the read
    // fraction; returns the number of source frames the block covered.
    std::uint32_t Render(std::int16_t* out, const std::int16_t* source, std::uint32_t available,
                         std::uint32_t frames);
    // Source frames the next block of `frames` output frames needs.
    std::uint32_t NeedFor(std::uint32_t frames) const;

    std::atomic<float> m_volume;
    std::atomic<std::uint32_t> m_gains{0}; // left in the low half, right in the high half
    bool m_loop;
    int m_loopCount;
    std::uint32_t m_loopsDone = 0;
    std::atomic<float> m_pan;
    std::atomic<float> m_rate;
    float m_readFraction = 0.0f;
    bool m_restartRequest = false;
    std::atomic<CSound*> m_owner{nullptr};
};

} // namespace Kernel::Utility
