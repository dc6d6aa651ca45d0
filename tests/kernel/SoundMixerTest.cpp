// The mixer's output samples for given voices: gains, groups, saturation, pan, rate and fades.
#include "kernel/sound/CPCMBuffer.h"
#include "kernel/sound/CSound.h"
#include "kernel/platform/AudioOutput.h"
#include "support/ScopedScheduler.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace SoundMixerTestLocal {

using Kernel::CSound;
using Kernel::Utility::CPCMBuffer;
constexpr std::uint32_t kFrames = CSound::kBlockFrames;

// A sound object without threads or device: blocks and fade ticks are run by the test.
struct Mixer {
    CSound sound{CSound::Options{false, false}};
    std::vector<std::int16_t> block = std::vector<std::int16_t>(2 * kFrames);

    // A voice of constant samples (left, right), `frames` long.
    CSound::Voice* Constant(int group, std::int16_t left, std::int16_t right, float volume = 1.0f,
                            float pan = 0.0f, std::uint32_t frames = 8 * kFrames) {
        auto pcm = std::make_unique<CPCMBuffer>(frames, volume, pan);
        std::vector<std::int16_t> samples(2 * frames);
        for (std::uint32_t i = 0; i < frames; ++i) {
            samples[2 * i] = left;
            samples[2 * i + 1] = right;
        }
        pcm->Push(samples.data(), frames);
        Kernel::ScopedLock lock(sound);
        return sound.AddVoice(group, std::move(pcm));
    }
    const std::vector<std::int16_t>& Mix() {
        sound.MixBlock(block.data());
        return block;
    }
};

TEST(SoundMixer, VoiceAndGroupGainsFollowTheFixedPointRules) {
    // Each case: one voice of a constant sample at volume 1, pan 0, in group 0 at a group volume.
    struct Case {
        std::int16_t sample;
        float groupVolume;
        std::int16_t expected;
    } cases[] = {
        {16384, 1.0f, 16380},   // 16384 -> 16382 by the voice gain -> 16380 by the group gain
        {32767, 1.0f, 32764},   // full scale loses one step per 32767-gain stage
        {-32768, 1.0f, -32768}, // negative full scale is kept (shift rounds toward minus infinity)
        {16384, 0.0f, 0},       // a silent group
        {16384, 0.5f, 8190},    // gain 16383
        {16384, 3.0f, 16380},   // a group volume above full scale is clamped to 32767, not wrapped
    };
    for (const Case& c : cases) {
        Mixer m;
        m.sound.SetGroupVolume(0, c.groupVolume);
        m.Constant(0, c.sample, c.sample);
        const auto& out = m.Mix();
        EXPECT_EQ(out[0], c.expected) << "sample " << c.sample << " group volume " << c.groupVolume;
        EXPECT_EQ(out[2 * kFrames - 1], c.expected);
    }
}

TEST(SoundMixer, VoicesAndGroupsSaturateInsteadOfWrapping) {
    Mixer m;
    m.Constant(1, 32767, -32768);
    m.Constant(1, 32767, -32768);
    EXPECT_EQ(m.Mix()[0], 32766);
    EXPECT_EQ(m.block[1], -32768);

    Mixer groups;
    groups.Constant(0, 30000, 0);
    groups.Constant(2, 30000, 0);
    EXPECT_EQ(groups.Mix()[0], 32767); // each group scaled, then group 2 added onto group 0 with saturation
}

TEST(SoundMixer, PanAndVolumeSetTheLaneGains) {
    struct Case {
        float volume, pan;
        std::int16_t left, right;
    } cases[] = {
        {1.0f, 0.0f, 32767, 32767}, {0.5f, 1.0f, 0, 32767},     {0.5f, -1.0f, 32767, 0},
        {0.0f, 0.0f, 0, 0},         {2.0f, 0.0f, 32767, 32767}, // above full scale: clamped
        {1.0f, 1.0f, 0, 32767},                                 // (1 + pan) × volume = 2: clamped
    };
    for (const Case& c : cases) {
        CPCMBuffer pcm(16, c.volume, c.pan);
        EXPECT_EQ(pcm.GainLeft(), c.left) << c.volume << " " << c.pan;
        EXPECT_EQ(pcm.GainRight(), c.right) << c.volume << " " << c.pan;
    }
    Mixer m;
    m.Constant(0, 16384, 16384, 0.5f, 1.0f);
    const auto& out = m.Mix();
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 16380);
}

TEST(SoundMixer, HalfRateRepeatsEverySourceFrameAndConsumesHalfTheFrames) {
    Mixer m;
    auto pcm = std::make_unique<CPCMBuffer>(4 * kFrames, 1.0f, 0.0f, 0.5f);
    std::vector<std::int16_t> ramp(2 * 4 * kFrames);
    for (std::uint32_t i = 0; i < 4 * kFrames; ++i)
        ramp[2 * i] = ramp[2 * i + 1] = static_cast<std::int16_t>(4 * i);
    pcm->Push(ramp.data(), 4 * kFrames);
    CPCMBuffer* source = pcm.get();
    {
        Kernel::ScopedLock lock(m.sound);
        m.sound.AddVoice(0, std::move(pcm));
    }
    m.Mix();
    m.sound.SetGroupVolume(0, 1.0f);
    // Output frame i comes from source frame i / 2: (4 × (i / 2) × 32767) >> 15, then the group gain.
    for (std::uint32_t i : {0u, 1u, 2u, 3u, 101u, 1023u}) {
        const std::int32_t voice = (4 * static_cast<std::int32_t>(i / 2) * 32767) >> 15;
        EXPECT_EQ(m.block[2 * i], ((voice * 32767) >> 16) * 2) << i;
    }
    EXPECT_EQ(source->Buffered(), 4 * kFrames - kFrames / 2);
}

TEST(SoundMixer, PausedVoiceIsSilentAndKeepsItsFrames) {
    Mixer m;
    CSound::Voice* voice = m.Constant(0, 1000, 1000, 1.0f, 0.0f, kFrames);
    m.sound.Pause(voice);
    EXPECT_EQ(m.Mix()[0], 0);
    m.sound.Resume(voice);
    EXPECT_NE(m.Mix()[0], 0);
    EXPECT_EQ(m.Mix()[0], 0); // its single block has been played
}

TEST(SoundMixer, FadesRampPerTickAndReleasingFadesFreeTheVoice) {
    Mixer m;
    CSound::Voice* voice = m.Constant(0, 16384, 16384);
    m.sound.SetVolume(voice, 0.0f, 4);
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float volume : expected) {
        m.sound.FadeTick();
        EXPECT_FLOAT_EQ(voice->volume, volume);
    }
    EXPECT_EQ(m.sound.FindFade(voice), nullptr); // reached: the fade is gone, the voice stays
    EXPECT_EQ(m.Mix()[0], 0);

    // A new fade replaces the old one; SetVolume with length 0 cancels it at once.
    m.sound.SetVolume(voice, 1.0f, 10);
    m.sound.FadeTick();
    m.sound.SetVolume(voice, 0.25f, 0);
    EXPECT_EQ(m.sound.FindFade(voice), nullptr);
    m.sound.FadeTick();
    EXPECT_FLOAT_EQ(voice->volume, 0.25f);

    // A fade of length 0 reaches its target at the first tick.
    m.sound.SetVolume(voice, 1.0f, 0);
    m.sound.Release(voice, 3);
    EXPECT_TRUE(m.sound.HasVoice(voice));
    m.sound.FadeTick();
    m.sound.FadeTick();
    EXPECT_TRUE(m.sound.HasVoice(voice)); // still audible while falling
    EXPECT_NE(m.Mix()[0], 0);
    m.sound.FadeTick();
    EXPECT_FALSE(m.sound.HasVoice(voice));

    CSound::Voice* other = m.Constant(1, 100, 100);
    m.sound.Release(other, 0);
    EXPECT_EQ(m.sound.VoiceCount(), 0u);
    m.sound.Release(other, 0); // no longer in the list: nothing happens
}

TEST(SoundMixer, MixingGoesOnWithTheDummyDeviceWithoutADeviceAndAcrossDeviceChanges) {
    TestSupport::ScopedScheduler scheduler;
    for (bool device : {true, false}) {
        CSound sound(CSound::Options{true, device}); // device: SDL_AUDIODRIVER=dummy
        EXPECT_EQ(sound.IsDeviceOpen(), device);
        auto waitBlocks = [&](std::uint64_t count) {
            const auto start = sound.BlocksMixed();
            for (int i = 0; i < 2000 && sound.BlocksMixed() < start + count; ++i)
                Kernel::SoundSleepTick();
            return sound.BlocksMixed() >= start + count;
        };
        EXPECT_TRUE(waitBlocks(6)) << device;
        // A new output device: the output is reopened and the blocks keep coming.
        SDL_Event added{};
        added.type = SDL_AUDIODEVICEADDED;
        Kernel::Platform::AudioOutput::OnEvent(added);
        EXPECT_TRUE(waitBlocks(6)) << device;
        EXPECT_EQ(sound.IsDeviceOpen(), device);
    }
}

} // namespace SoundMixerTestLocal
