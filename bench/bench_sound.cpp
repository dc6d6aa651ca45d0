// Mixing one 1024-frame block (21.3 ms of sound) with 32 active voices spread over the groups.
#include "kernel/sound/CDecodeSoundBase.h"
#include "kernel/sound/CSound.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A voice that plays a fixed stretch of samples over and over (decoding is not part of the mix).
class LoopedSamples final : public Kernel::Utility::CDecodeSoundBase {
public:
    // Holds 4096 stereo frames, which is 8192 values. The seed changes the pitch, so the voices
    // differ from each other, and the peak of 12000 fits 16 bits.
    LoopedSamples(float volume, float pan, float rate, int seed)
        : CDecodeSoundBase(volume, true, -1, pan, rate), m_samples(2 * 4096) {
        for (std::size_t i = 0; i < m_samples.size(); ++i)
            m_samples[i] =
                static_cast<std::int16_t>(12000 * std::sin(0.01 * static_cast<double>(i * (seed + 1))));
    }
    bool Mix(std::int16_t* out, std::uint32_t frames) override {
        Render(out, m_samples.data(), 4096, frames);
        return true;
    }
    // Active and never finished, so the voice count stays at 32 for the whole run.
    bool IsActive() override { return true; }
    bool IsFinished() override { return false; }
    void SetLoopCount(int) override {}

private:
    std::vector<std::int16_t> m_samples;
};

void MixBlock(benchmark::State& state, float rate) {
    Kernel::CSound sound(Kernel::CSound::Options{false, false});
    {
        // Voices are added under the sound's lock; the block ends here to release it before mixing
        // starts.
        Kernel::ScopedLock lock(sound);
        for (int i = 0; i < 32; ++i) {
            // Five pan positions from -0.5 to 0.5: i = 4 gives 2 * 0.25 = 0.5.
            const float pan = static_cast<float>(i % 5 - 2) * 0.25f;
            // Groups 0 and 1 get 11 voices each, group 2 gets 10.
            sound.AddVoice(i % 3, std::make_unique<LoopedSamples>(0.8f, pan, rate, i));
        }
    }
    sound.SetGroupVolume(1, 0.6f);
    std::vector<std::int16_t> block(2 * Kernel::CSound::kBlockFrames);
    for (auto _ : state) {
        sound.MixBlock(block.data());
        benchmark::DoNotOptimize(block.data());
    }
    // The inverted rate is the time per block divided by a hundredth of the block's length: mixing
    // 21.3 ms of sound in 0.213 ms shows as 1.
    state.counters["percent_of_block"] =
        benchmark::Counter((1024.0 / 48000.0) / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixBlock32Voices(benchmark::State& state) {
    MixBlock(state, 1.0f);
}
void BM_MixBlock32VoicesResampled(benchmark::State& state) {
    MixBlock(state, 0.93f);
}

} // namespace

BENCHMARK(BM_MixBlock32Voices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixBlock32VoicesResampled)->Unit(benchmark::kMicrosecond);
