// The null sound output: voices play through to their end at a device's pace, nothing is mixed and
// no audio device is opened.
#include "kernel/sound/CSound.h"

#include "datagen/OggOpusWriter.h"
#include "support/ScopedScheduler.h"

#include "kernel/thread/CThread.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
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

int SchedulerThreads() {
    int count = 0;
    Kernel::g_Thread->Lock();
    Kernel::g_Thread->ForEachRecord([&count](const Kernel::ThreadRecord&) { ++count; });
    Kernel::g_Thread->Unlock();
    return count;
}

TEST(NullAudio, SoundsStartNoThreadOfTheirOwnAndKeepTheirEndsAndLoopEndFades) {
    TestSupport::ScopedScheduler scheduler;
    Kernel::CSound::Options options;
    options.nullOutput = true;
    Kernel::CSound sound(options);
    const int threadsBefore = SchedulerThreads();

    const auto effect = DataGen::EncodeOggOpus(Tone(4800), DataGen::OggOpusOptions{}); // 0.1 s
    DataGen::OggOpusOptions looped;
    looped.loopStart = 0;
    const auto music = DataGen::EncodeOggOpus(Tone(24000), looped); // 0.5 s, looped from its start
    auto* bgm = sound.PlayBGMFromMemory(music.data(), static_cast<std::uint32_t>(music.size()), 1.0f, false, 1,
                                        0.0f, 1.0f);
    std::vector<Kernel::CSound::Voice*> effects;
    for (int i = 0; i < 12; ++i) {
        auto* voice = sound.PlaySEFromMemory(effect.data(), static_cast<std::uint32_t>(effect.size()), 1.0f,
                                             false, -1, 0.0f, 1.0f);
        // Every other one is cut at once or after a tick, while the others are being stepped.
        if (i % 2 == 1) {
            if (i % 4 == 1) Kernel::SoundSleepTick();
            sound.Release(voice, 0);
        } else {
            effects.push_back(voice);
        }
    }
    EXPECT_EQ(SchedulerThreads(), threadsBefore) << "no thread per sound";

    for (int i = 0; i < 3000; ++i) {
        const bool done = std::all_of(effects.begin(), effects.end(),
                                      [&sound](auto* voice) { return sound.IsFinished(voice); });
        if (done && sound.FindFade(bgm)) break;
        Kernel::SoundSleepTick();
    }
    for (auto* voice : effects) {
        EXPECT_TRUE(sound.IsFinished(voice));
        EXPECT_EQ(sound.GetLength(voice), 4800 / 800);
        EXPECT_GE(sound.GetPosition(voice), 4800 / 800 - 1) << "the voice went through its samples";
    }
    // The music's only loop is used up at once: its fade to silence has begun, and it plays on.
    EXPECT_EQ(sound.GetLength(bgm), 24000 / 800);
    EXPECT_NE(sound.FindFade(bgm), nullptr);
    EXPECT_FALSE(sound.IsFinished(bgm));
    EXPECT_TRUE(sound.IsActive(bgm));
    EXPECT_EQ(sound.BlocksMixed(), 0u);
    for (auto* voice : effects)
        sound.Release(voice, 0);
    sound.Release(bgm, 0);
    EXPECT_EQ(sound.VoiceCount(), 0u);
    EXPECT_EQ(SchedulerThreads(), threadsBefore);
}

} // namespace NullAudioTestLocal
