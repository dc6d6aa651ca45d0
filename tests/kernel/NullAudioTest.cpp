// The null sound output: voices play through to their end at a device's pace, nothing is mixed and
// no audio device is opened.
#include "kernel/sound/CSound.h"

#include "datagen/OggOpusWriter.h"
#include "support/ScopedScheduler.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace NullAudioTestLocal {

std::vector<std::int16_t> Tone(std::uint32_t frames) {
    std::vector<std::int16_t> pcm(2 * frames);
    for (std::uint32_t i = 0; i < 2 * frames; ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * (i / 2) / 48000));
    return pcm;
}

TEST(NullAudio, VoicesPlayToTheirEndInRealTimeWithoutMixingOrAnAudioDevice) {
    TestSupport::ScopedScheduler scheduler;
    const bool audioBefore = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    Kernel::CSound::Options options;
    options.nullOutput = true;
    Kernel::CSound sound(options);
    EXPECT_TRUE(sound.IsDeviceOpen());
    if (!audioBefore) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio device was opened";
    }

    const auto stream = DataGen::EncodeOggOpus(Tone(9600), DataGen::OggOpusOptions{}); // 0.2 s
    const auto start = std::chrono::steady_clock::now();
    auto* voice = sound.PlaySEFromMemory(stream.data(), static_cast<std::uint32_t>(stream.size()), 1.0f, false,
                                         -1, 0.0f, 1.0f);
    for (int i = 0; i < 3000 && !sound.IsFinished(voice); ++i)
        Kernel::SoundSleepTick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(sound.IsFinished(voice));
    EXPECT_GE(sound.GetPosition(voice), 9600 / 800 - 1) << "the voice went through its samples";
    // Four blocks (85 ms) may be queued ahead; the rest plays at 48 kHz.
    EXPECT_GT(seconds, 0.1);
    EXPECT_EQ(sound.BlocksMixed(), 0u);
    sound.Release(voice, 0);
    EXPECT_EQ(sound.VoiceCount(), 0u);
}

} // namespace NullAudioTestLocal
