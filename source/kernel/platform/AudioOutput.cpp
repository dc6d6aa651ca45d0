/*
 * Plays the mixer's blocks through SDL's own queue instead of a callback, so the caller decides
 * when samples go in and asks how much is left. Open starts from a closed device, and the queue
 * calls do nothing without one. Arrivals and removals of output devices only raise a shared atomic
 * counter, which any thread may read and compare with an earlier value.
 */
#include "kernel/platform/AudioOutput.h"

#include <SDL.h>

#include <atomic>

namespace Kernel::Platform {

namespace AudioOutputLocal {
std::atomic<std::uint32_t> s_deviceChanges{0};
} // namespace AudioOutputLocal

AudioOutput::~AudioOutput() {
    Close();
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::Open() {
    Close();
    // The subsystem stays up across reopenings: starting it again would announce every device
    // anew and ask for yet another reopening.
    if (!m_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        m_subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr; // queued: the mixer pushes its blocks
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) return false;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioOutput::Close() {
    if (m_device) SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

std::uint32_t AudioOutput::QueuedBlocks(std::uint32_t blockBytes) const {
    if (!m_device) return 0;
    const std::uint32_t queued = SDL_GetQueuedAudioSize(m_device);
    // Rounds up, so that a partly played block still counts: with 4096-byte blocks, 4097 queued
    // bytes give (4097 + 4095) / 4096 = 2. blockBytes must not be 0.
    return (queued + blockBytes - 1) / blockBytes;
}

void AudioOutput::Queue(const void* data, std::uint32_t bytes) {
    if (m_device && data) SDL_QueueAudio(m_device, data, bytes);
}

std::uint32_t AudioOutput::DeviceChangeCount() {
    return AudioOutputLocal::s_deviceChanges.load();
}

void AudioOutput::OnEvent(const SDL_Event& event) {
    if ((event.type == SDL_AUDIODEVICEADDED || event.type == SDL_AUDIODEVICEREMOVED) &&
        !event.adevice.iscapture)
        AudioOutputLocal::s_deviceChanges.fetch_add(1);
}

} // namespace Kernel::Platform
