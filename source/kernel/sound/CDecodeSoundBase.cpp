#include "kernel/sound/CDecodeSoundBase.h"

#include "kernel/sound/SampleOps.h"

#include <algorithm>
#include <cmath>

namespace Kernel::Utility {

namespace CDecodeSoundBaseLocal {

std::int16_t Saturate(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace CDecodeSoundBaseLocal

CDecodeSoundBase::CDecodeSoundBase(float volume, bool loop, int loopCount, float pan, float rate)
    : m_volume(volume), m_loop(loop), m_loopCount(loopCount), m_pan(pan), m_rate(rate) {
    SetVolumePan(volume, pan);
}

std::int16_t CDecodeSoundBase::GainOf(float value) {
    // A volume above full scale (or a pan that pushes a lane past it) is clamped: the gain must fit
    // the 16-bit lane arithmetic of the mixer.
    const float scaled = std::trunc(value * 32767.0f);
    if (!(scaled > -32768.0f)) return scaled != scaled ? 0 : -32768;
    if (scaled > 32767.0f) return 32767;
    return static_cast<std::int16_t>(scaled);
}

void CDecodeSoundBase::SetVolumePan(float volume, float pan) {
    m_volume.store(volume);
    m_pan.store(pan);
    const std::uint16_t left = static_cast<std::uint16_t>(GainOf((1.0f - pan) * volume));
    const std::uint16_t right = static_cast<std::uint16_t>(GainOf((1.0f + pan) * volume));
    m_gains.store(static_cast<std::uint32_t>(left) | (static_cast<std::uint32_t>(right) << 16));
}

std::uint32_t CDecodeSoundBase::NeedFor(std::uint32_t frames) const {
    const float rate = m_rate.load();
    if (rate == 1.0f) return frames;
    const float need = static_cast<float>(frames) * rate + m_readFraction;
    return need > 0.0f ? static_cast<std::uint32_t>(need) : 0u;
}

std::uint32_t CDecodeSoundBase::Render(std::int16_t* out, const std::int16_t* source, std::uint32_t available,
                                       std::uint32_t frames) {
    const std::int32_t gl = GainLeft();
    const std::int32_t gr = GainRight();
    const float rate = m_rate.load();
    if (rate == 1.0f) {
        const std::uint32_t n = std::min(available, frames);
        SampleOps::ScaleStereo(out, source, 2 * std::size_t{n}, static_cast<std::int16_t>(gl),
                               static_cast<std::int16_t>(gr));
        std::fill(out + 2 * n, out + 2 * frames, std::int16_t{0});
        return frames;
    }
    // Nearest-sample resampling: output frame i takes the source frame at the integer part of
    // fraction + i × rate.
    const float start = m_readFraction;
    std::uint32_t i = 0;
    for (; i < frames; ++i) {
        const float position = start + static_cast<float>(i) * rate;
        const std::uint32_t index = position > 0.0f ? static_cast<std::uint32_t>(position) : 0u;
        if (index >= available) break; // positions only grow: the rest of the block is past the source
        out[2 * i] = CDecodeSoundBaseLocal::Saturate((source[2 * index] * gl) >> 15);
        out[2 * i + 1] = CDecodeSoundBaseLocal::Saturate((source[2 * index + 1] * gr) >> 15);
    }
    std::fill(out + 2 * std::size_t{i}, out + 2 * std::size_t{frames}, std::int16_t{0});
    const float total = start + static_cast<float>(frames) * rate;
    const std::uint32_t covered = total > 0.0f ? static_cast<std::uint32_t>(total) : 0u;
    m_readFraction = total > 0.0f ? total - std::floor(total) : 0.0f;
    return covered;
}

} // namespace Kernel::Utility
