// The null sound output: nothing is mixed, no audio device is opened and no thread runs, and its
// sound time is the game's frames: a voice or a fade ends after the same number of frames however
// fast or slowly the frames come.
#include "kernel/sound/CSound.h"

#include "datagen/OggOpusWriter.h"
#include "support/ScopedScheduler.h"
#include "support/TempDir.h"

#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/FramePacing.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace NullAudioTestLocal {

std::vector<std::int16_t> Tone(std::uint32_t frames) {
    std::vector<std::int16_t> pcm(2 * frames);
    for (std::uint32_t i = 0; i < 2 * frames; ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * (i / 2) / 48000));
    return pcm;
}

// The kernel as the program starts it on the null devices, with frames that do not wait for the
// pacing (as the game's tests run them).
class NullKernel {
public:
    NullKernel() {
        const char* error = "";
        m_started = Kernel::Platform::StartWithoutWindow(&error);
        EXPECT_TRUE(m_started) << error;
        Kernel::SetDevices(Kernel::Devices::Null);
        Kernel::SetProgramFolder(m_dir.Folder());
        Kernel::SetManualPacing(true);
        Kernel::Initialize();
    }
    ~NullKernel() {
        Kernel::Finalize();
        Kernel::SetManualPacing(false);
        Kernel::SetDevices(Kernel::Devices::Real);
        Kernel::Platform::DestroyMainWindow();
    }
    NullKernel(const NullKernel&) = delete;
    NullKernel& operator=(const NullKernel&) = delete;

private:
    TestSupport::TempDir m_dir;
    bool m_started = false;
};

// The frame at whose end each sound was over (0: not within the frames tried).
struct Ends {
    int effect = 0;    // a 0.2 s effect played to its end
    int released = 0;  // the same effect released with a 30-tick fade
    int faded = 0;     // a voice whose volume fades to silence over 45 ticks
    int loopEnded = 0; // music whose only loop is used up at once: its 300-tick fade to silence
    bool operator==(const Ends&) const = default;
};

// Starts the four sounds on the kernel's sound and ends frames through the kernel, with `pause`
// after each, until all four are over.
Ends FramesUntilTheEnds(std::chrono::microseconds pause) {
    Kernel::CSound& sound = *Kernel::g_Sound;
    const auto effect = DataGen::EncodeOggOpus(Tone(9600), DataGen::OggOpusOptions{});
    DataGen::OggOpusOptions looped;
    looped.loopStart = 0;
    const auto music = DataGen::EncodeOggOpus(Tone(24000), looped);
    const auto size = [](const std::vector<std::uint8_t>& data) {
        return static_cast<std::uint32_t>(data.size());
    };

    auto* played = sound.PlaySEFromMemory(effect.data(), size(effect), 1.0f, false, -1, 0.0f, 1.0f);
    auto* released = sound.PlaySEFromMemory(effect.data(), size(effect), 1.0f, false, -1, 0.0f, 1.0f);
    sound.Release(released, 30);
    auto* faded = sound.PlaySEFromMemory(effect.data(), size(effect), 1.0f, true, -1, 0.0f, 1.0f);
    sound.SetVolume(faded, 0.0f, 45);
    auto* bgm = sound.PlayBGMFromMemory(music.data(), size(music), 1.0f, false, 1, 0.0f, 1.0f);

    Ends ends;
    for (int frame = 1; frame <= 600 && (!ends.effect || !ends.released || !ends.faded || !ends.loopEnded);
         ++frame) {
        Kernel::Graphics::EndFrame();
        if (!ends.effect && sound.IsFinished(played)) ends.effect = frame;
        if (!ends.released && !sound.HasVoice(released)) ends.released = frame;
        if (!ends.faded && !sound.FindFade(faded)) ends.faded = frame;
        if (!ends.loopEnded && sound.IsFinished(bgm)) ends.loopEnded = frame;
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    EXPECT_GE(sound.GetPosition(played), 9600 / 800 - 1) << "the effect went through its samples";
    EXPECT_TRUE(sound.IsActive(faded)) << "a fade to silence does not end the voice";
    for (auto* voice : {played, faded, bgm})
        sound.Release(voice, 0);
    EXPECT_EQ(sound.VoiceCount(), 0u);
    EXPECT_EQ(sound.BlocksMixed(), 0u) << "nothing is mixed";
    return ends;
}

TEST(NullAudio, VoicesAndFadesEndAfterAFixedNumberOfFramesHoweverFastTheFramesCome) {
    const bool audioBefore = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    // The effect's 12.5 frames of samples are taken by the mixer's blocks, and the stream ends at
    // its next step; the fades step once a frame (45 steps of a 45th leave a rounding rest for
    // one more), the loop-end fade begins within the first frame.
    const Ends expected{13, 30, 46, 302};
    for (const auto pause : {std::chrono::microseconds(0), std::chrono::microseconds(1500)}) {
        NullKernel kernel;
        ASSERT_NE(Kernel::g_Sound, nullptr);
        EXPECT_TRUE(Kernel::g_Sound->IsDeviceOpen());
        const Ends ends = FramesUntilTheEnds(pause);
        EXPECT_EQ(ends.effect, expected.effect) << pause.count() << " us between frames";
        EXPECT_EQ(ends.released, expected.released) << pause.count() << " us between frames";
        EXPECT_EQ(ends.faded, expected.faded) << pause.count() << " us between frames";
        EXPECT_EQ(ends.loopEnded, expected.loopEnded) << pause.count() << " us between frames";
    }
    if (!audioBefore) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio device was opened";
    }
}

int SchedulerThreads() {
    int count = 0;
    Kernel::g_Thread->Lock();
    Kernel::g_Thread->ForEachRecord([&count](const Kernel::ThreadRecord&) { ++count; });
    Kernel::g_Thread->Unlock();
    return count;
}

TEST(NullAudio, SoundsStartNoThreadAndKeepTheirEndsAndLoopEndFades) {
    TestSupport::ScopedScheduler scheduler;
    const int threadsBefore = SchedulerThreads();
    Kernel::CSound::Options options;
    options.nullOutput = true;
    Kernel::CSound sound(options);

    const auto effect = DataGen::EncodeOggOpus(Tone(4800), DataGen::OggOpusOptions{}); // 0.1 s
    DataGen::OggOpusOptions looped;
    looped.loopStart = 0;
    const auto music = DataGen::EncodeOggOpus(Tone(24000), looped); // 0.5 s, looped from its start
    auto* bgm = sound.PlayBGMFromMemory(music.data(), static_cast<std::uint32_t>(music.size()), 1.0f, false,
                                        1, 0.0f, 1.0f);
    std::vector<Kernel::CSound::Voice*> effects;
    for (int i = 0; i < 12; ++i) {
        auto* voice = sound.PlaySEFromMemory(effect.data(), static_cast<std::uint32_t>(effect.size()), 1.0f,
                                             false, -1, 0.0f, 1.0f);
        // Every other one is cut at once or after a frame, while the others are being stepped.
        if (i % 2 == 1) {
            if (i % 4 == 1) sound.AdvanceFrame();
            sound.Release(voice, 0);
        } else {
            effects.push_back(voice);
        }
    }
    // A loop count set before the stream has begun must not wait for a thread that is not there.
    sound.SetLoopCount(effects.back(), 0);
    EXPECT_EQ(SchedulerThreads(), threadsBefore) << "no thread of the output, none per sound";

    for (int i = 0; i < 600; ++i) {
        const bool done = std::all_of(effects.begin(), effects.end(),
                                      [&sound](auto* voice) { return sound.IsFinished(voice); });
        if (done && sound.FindFade(bgm)) break;
        sound.AdvanceFrame();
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

// A sound follows only handles to its own voices: a released voice's handle or another sound's
// voice given to any call changes nothing, and the call answers as for a voice that has stopped.
TEST(NullAudio, CallsOnAVoiceThatIsNotTheSoundsOwnChangeNothing) {
    Kernel::CSound::Options options;
    options.nullOutput = true;
    Kernel::CSound sound(options);
    Kernel::CSound other(options);
    const auto effect = DataGen::EncodeOggOpus(NullAudioTestLocal::Tone(4800), DataGen::OggOpusOptions{});
    const auto size = static_cast<std::uint32_t>(effect.size());
    auto* released = sound.PlaySEFromMemory(effect.data(), size, 1.0f, false, -1, 0.0f, 1.0f);
    sound.Release(released, 0);
    auto* others = other.PlaySEFromMemory(effect.data(), size, 0.5f, false, -1, 0.0f, 1.0f);
    for (int i = 0; i < 3 && other.GetPosition(others) == 0; ++i)
        other.AdvanceFrame();
    const int position = other.GetPosition(others);
    ASSERT_GT(position, 0);
    ASSERT_LT(position, other.GetLength(others) - 1);

    for (auto* voice : {released, others}) {
        sound.Pause(voice);
        sound.Resume(voice);
        sound.Pause(voice);
        sound.SetVolume(voice, 0.0f, 0);
        sound.SetVolume(voice, 0.0f, 30);
        sound.ApplyFade(voice, 0.0f, true, true);
        sound.SetPan(voice, 1.0f);
        sound.SetRate(voice, 2.0f);
        sound.SetLoopCount(voice, 3);
        sound.Restart(voice);
        EXPECT_FALSE(sound.IsPaused(voice));
        EXPECT_FALSE(sound.IsActive(voice));
        EXPECT_TRUE(sound.IsFinished(voice));
        EXPECT_EQ(sound.GetLength(voice), 0);
        EXPECT_EQ(sound.GetPosition(voice), 0);
        EXPECT_EQ(sound.GetGroup(voice), -1);
        EXPECT_EQ(sound.GetLevel(voice).left, 0.0f);
        EXPECT_EQ(sound.FindFade(voice), nullptr);
    }
    EXPECT_EQ(sound.VoiceCount(), 0u);
    // The other sound's voice plays on as it was.
    EXPECT_FALSE(other.IsPaused(others));
    EXPECT_EQ(other.FindFade(others), nullptr);
    EXPECT_EQ(other.GetPosition(others), position);
    other.AdvanceFrame();
    EXPECT_GT(other.GetPosition(others), position);
    EXPECT_EQ(other.GetGroup(others), 1);
    EXPECT_EQ(other.VoiceCount(), 1u);
}
