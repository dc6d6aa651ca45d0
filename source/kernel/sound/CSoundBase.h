// Kernel::CSoundBase: the interface of the sound output, with the volume ramps (fades) that the
// "Sound Fade Thread" advances at 60 Hz.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/sound/SoundThread.h"
#include "kernel/memory/kstring.h"
#include "kernel/platform/OsFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {

struct CSoundVoice;

class CSoundBase : public CSemaphoreSuper {
public:
    using Voice = CSoundVoice;
    using FileHandle = std::shared_ptr<Platform::OsFile>;
    struct Level {
        float left = 0.0f;
        float right = 0.0f;
    };
    // One volume ramp of one voice.
    struct Fade {
        Voice* voice = nullptr;
        float current = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        bool release = false; // release the voice once the target is reached
    };

    CSoundBase();
    ~CSoundBase() override;
    CSoundBase(const CSoundBase&) = delete;
    CSoundBase& operator=(const CSoundBase&) = delete;

    virtual void SetGroupVolume(int group, float volume) = 0;
    virtual float GetGroupVolume(int group) = 0;
    virtual Voice* PlayBGMFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume,
                                   bool loop, int loopCount, float pan, float rate) = 0;
    virtual Voice* PlayBGMFromMemory(const void* data, std::uint32_t size, float volume, bool loop,
                                     int loopCount, float pan, float rate) = 0;
    virtual Voice* PlayBGMByName(const std::kstring& name, float volume, bool loop, int loopCount,
                                 bool stream, float pan, float rate) = 0;
    virtual Voice* PlaySEFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume,
                                  bool loop, int loopCount, float pan, float rate) = 0;
    virtual Voice* PlaySEFromMemory(const void* data, std::uint32_t size, float volume, bool loop,
                                    int loopCount, float pan, float rate) = 0;
    virtual Voice* PlaySEByName(const std::kstring& name, float volume, bool loop, int loopCount, bool stream,
                                float pan, float rate) = 0;
    virtual Voice* PlayVoiceFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume,
                                     bool loop, float pan, float rate) = 0;
    virtual Voice* PlayVoiceFromMemory(const void* data, std::uint32_t size, float volume, bool loop,
                                       float pan, float rate) = 0;
    virtual Voice* PlayVoiceByName(const std::kstring& name, float volume, bool loop, bool stream, float pan,
                                   float rate) = 0;
    virtual void Pause(Voice* voice) = 0;
    virtual void Resume(Voice* voice) = 0;
    virtual bool IsPaused(Voice* voice) = 0;
    virtual void Release(Voice* voice, std::uint32_t fadeLength) = 0;
    virtual void SetVolume(Voice* voice, float volume, std::uint32_t fadeLength) = 0;
    virtual Level GetLevel(Voice* voice) = 0;
    virtual void SetPan(Voice* voice, float pan) = 0;
    virtual void SetRate(Voice* voice, float rate) = 0;
    virtual void Restart(Voice* voice) = 0;
    virtual bool IsActive(Voice* voice) = 0;
    virtual bool IsFinished(Voice* voice) = 0;
    virtual int GetLength(Voice* voice) = 0;
    virtual int GetPosition(Voice* voice) = 0;
    virtual void SetLoopCount(Voice* voice, int count) = 0;
    virtual int GetGroup(Voice* voice) = 0;
    virtual void ApplyFade(Voice* voice, float volume, bool reached, bool release) = 0;

    // Replaces any fade of the voice by a ramp from `from` to `to` over `length` ticks.
    void AddFade(Voice* voice, float from, float to, std::uint32_t length, bool release);
    void RemoveFade(Voice* voice);
    const Fade* FindFade(const Voice* voice) const;
    // One 60 Hz tick of every fade, under the sound lock (the fade thread runs it).
    void FadeTick();

protected:
    void StartFadeThread();
    void StopFadeThread();
    // Voices whose releasing fade ended in this tick; the tick releases them after unlocking.
    std::vector<Voice*> m_fadeReleases;

private:
    static void FadeThreadMain(void* self);

    std::vector<std::unique_ptr<Fade>> m_fades;
    SoundThread m_fadeThread;
    std::atomic<bool> m_fadeStop{false};
};

} // namespace Kernel
