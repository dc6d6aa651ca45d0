// Kernel::CSound: the program's only sound output. It owns the playing voices, each a decoder with
// a mixing group (0 music, 1 effects, 2 voices, 3 unused), mixes them in 16-bit fixed point into
// blocks of 1024 stereo frames at 48 kHz on the "Sound Play Thread" and queues the blocks on the
// audio device, at most four ahead. Without a device the mixer still runs and discards its blocks.
// On the null output nothing is mixed and the streams are measured instead of decoded; its sound
// time follows the game's frames (AdvanceFrame) instead of the wall clock, with no thread at all.
#pragma once

#include "kernel/sound/CDecodeSoundBase.h"
#include "kernel/sound/CSoundBase.h"

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace Kernel {

namespace Platform {
class AudioDevice;
class NullAudio;
} // namespace Platform
namespace Utility {
class DecodeStepper;
}

// One playing sound; callers hold it as an opaque handle until it is released.
struct CSoundVoice {
    int group = 0;
    std::unique_ptr<Utility::CDecodeSoundBase> decoder;
    float volume = 1.0f; // as last set: the start of the next fade
};

class CSound final : public CSoundBase {
public:
    static constexpr std::uint32_t kBlockFrames = 1024;
    static constexpr std::uint32_t kBlocksInFlight = 4;
    struct Options {
        bool threads = true; // false: no play or fade thread; MixBlock and FadeTick are called by hand
        bool device = true;  // false: never open an audio device
        // true: the null output instead of the platform's audio device. It opens no device and
        // runs no thread: AdvanceFrame moves its voices and fades on.
        bool nullOutput = false;
    };

    CSound();
    explicit CSound(const Options& options);
    ~CSound() override;

    void SetGroupVolume(int group, float volume) override;
    float GetGroupVolume(int group) override;
    Voice* PlayBGMFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume, bool loop,
                           int loopCount, float pan, float rate) override;
    Voice* PlayBGMFromMemory(const void* data, std::uint32_t size, float volume, bool loop, int loopCount,
                             float pan, float rate) override;
    Voice* PlayBGMByName(const std::kstring& name, float volume, bool loop, int loopCount, bool stream,
                         float pan, float rate) override;
    Voice* PlaySEFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume, bool loop,
                          int loopCount, float pan, float rate) override;
    Voice* PlaySEFromMemory(const void* data, std::uint32_t size, float volume, bool loop, int loopCount,
                            float pan, float rate) override;
    Voice* PlaySEByName(const std::kstring& name, float volume, bool loop, int loopCount, bool stream,
                        float pan, float rate) override;
    Voice* PlayVoiceFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume,
                             bool loop, float pan, float rate) override;
    Voice* PlayVoiceFromMemory(const void* data, std::uint32_t size, float volume, bool loop, float pan,
                               float rate) override;
    Voice* PlayVoiceByName(const std::kstring& name, float volume, bool loop, bool stream, float pan,
                           float rate) override;
    void Pause(Voice* voice) override;
    void Resume(Voice* voice) override;
    bool IsPaused(Voice* voice) override;
    void Release(Voice* voice, std::uint32_t fadeLength) override;
    void SetVolume(Voice* voice, float volume, std::uint32_t fadeLength) override;
    Level GetLevel(Voice* voice) override;
    void SetPan(Voice* voice, float pan) override;
    void SetRate(Voice* voice, float rate) override;
    void Restart(Voice* voice) override;
    bool IsActive(Voice* voice) override;
    bool IsFinished(Voice* voice) override;
    int GetLength(Voice* voice) override;
    int GetPosition(Voice* voice) override;
    void SetLoopCount(Voice* voice, int count) override;
    int GetGroup(Voice* voice) override;
    void ApplyFade(Voice* voice, float volume, bool reached, bool release) override;

    // The names the game side uses.
    Voice* PlayFileRange(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume, bool loop,
                         int loopCount, float pan, float rate) {
        return PlayBGMFromFile(std::move(file), offset, size, volume, loop, loopCount, pan, rate);
    }
    Voice* PlayData(const void* data, std::uint32_t size, float volume, bool loop, int loopCount, float pan,
                    float rate) {
        return PlaySEFromMemory(data, size, volume, loop, loopCount, pan, rate);
    }
    Voice* PlayVoiceData(const void* data, std::uint32_t size, float volume, bool loop, int /*count*/,
                         float rate) {
        return PlayVoiceFromMemory(data, size, volume, loop, 0.0f, rate);
    }
    void ReleaseVoice(Voice* voice, std::uint32_t fadeLength) { Release(voice, fadeLength); }
    void SetVoiceVolume(Voice* voice, float volume, std::uint32_t fadeLength) {
        SetVolume(voice, volume, fadeLength);
    }

    // Appends a voice over a decoder made by the caller (the movie player's sample queue). The
    // caller holds the sound lock.
    Voice* AddVoice(int group, std::unique_ptr<Utility::CDecodeSoundBase> decoder);
    bool HasVoice(const Voice* voice);
    std::size_t VoiceCount();
    // A number of its own for each sound system made in this process (from 1): a holder of voices
    // that outlives one sound system tells its handles from the next one's voices by it.
    std::uint64_t Serial() const { return m_serial; }

    // Mixes groups 0-3 into one block of kBlockFrames stereo frames (under the sound lock).
    void MixBlock(std::int16_t* out);
    // Blocks the play thread has mixed since the output was made.
    std::uint64_t BlocksMixed() const { return m_blocksMixed.load(); }
    bool IsDeviceOpen();
    // One game frame of sound time on the null output (the kernel's per-frame step calls it; no
    // effect on another output, which keeps the wall clock's time).
    void AdvanceFrame();

    // Called by a decoder's thread (holding no decoder lock): starts the 300-tick fade to silence
    // of its voice when its loop count is used up; and the finish test of such a voice.
    void StartLoopEndFade(const Utility::CDecodeSoundBase* decoder);
    bool IsLoopEndFadeDone(const Utility::CDecodeSoundBase* decoder);

private:
    using Block = std::array<std::int16_t, 2 * kBlockFrames>;

    Voice* Play(int group, std::unique_ptr<Utility::CDecodeSoundBase> decoder, float volume);
    Voice* PlayOgg(int group, const void* data, std::uint32_t size, FileHandle file, std::uint32_t offset,
                   const std::kstring* name, bool stream, float volume, bool loop, int loopCount, float pan,
                   float rate);
    Voice* FindVoiceOf(const Utility::CDecodeSoundBase* decoder);
    // Whether voice is one of this sound's (the caller holds the sound lock).
    bool Owns(const Voice* voice) const;
    void MixGroup(int group, std::int16_t* out);
    // Moves every voice on by one block without mixing it (the null output).
    void AdvanceBlock();
    // One millisecond of the null output's sound time.
    void AdvanceMillisecond();
    // One pass of the play thread (the platform's output, or none).
    void PlayPass();
    static void PlayThreadMain(void* self);

    std::array<std::atomic<float>, 4> m_groupVolumes;
    std::vector<std::unique_ptr<Voice>> m_voices;
    Block m_output{};
    Block m_voiceBlock{};
    Block m_groupBlock{};
    std::unique_ptr<Platform::AudioDevice> m_device;
    // The null output when it is the device, else null.
    Platform::NullAudio* m_nullOutput = nullptr;
    // The null output's sound time in 60 Hz ticks and in whole milliseconds.
    std::uint64_t m_soundTicks = 0;
    std::uint64_t m_soundMilliseconds = 0;
    bool m_useDevice;
    bool m_eventHook = false;
    std::uint64_t m_serial = 0;
    std::uint32_t m_deviceChanges = 0;
    std::atomic<std::uint64_t> m_blocksMixed{0};
    std::chrono::steady_clock::time_point m_discardStart;
    std::uint64_t m_discarded = 0;
    SoundThread m_playThread;
    // Steps the silent streams of the null output.
    std::unique_ptr<Utility::DecodeStepper> m_stepper;
    std::atomic<bool> m_playStop{false};
};

} // namespace Kernel
