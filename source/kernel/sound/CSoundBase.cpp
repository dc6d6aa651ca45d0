#include "kernel/sound/CSoundBase.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Kernel {

CSoundBase::CSoundBase() {
    m_fades.reserve(32);
}

CSoundBase::~CSoundBase() {
    StopFadeThread();
}

void CSoundBase::StartFadeThread() {
    m_fadeStop.store(false);
    m_fadeThread.Start(&CSoundBase::FadeThreadMain, this, 4, "Sound Fade Thread");
}

void CSoundBase::StopFadeThread() {
    m_fadeStop.store(true);
    m_fadeThread.Join();
}

void CSoundBase::FadeThreadMain(void* self) {
    auto* sound = static_cast<CSoundBase*>(self);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    auto next = Clock::now() + period;
    while (!sound->m_fadeStop.load()) {
        const auto now = Clock::now();
        if (now < next) {
            // Sleeps the whole ticks up to the next step instead of waking every tick to look at the
            // clock; StopFadeThread cuts the sleep short.
            const auto ticks = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
            SoundSleepTicks(static_cast<std::uint32_t>(std::max<std::int64_t>(ticks, 1)));
            continue;
        }
        next += period;
        // After a long stall the ticks restart from now instead of catching up in a burst.
        if (Clock::now() > next + 10 * period) next = Clock::now() + period;
        sound->FadeTick();
    }
    sound->m_fadeThread.Finished();
}

void CSoundBase::AddFade(Voice* voice, float from, float to, std::uint32_t length, bool release) {
    ScopedLock lock(*this);
    RemoveFade(voice);
    auto fade = std::make_unique<Fade>();
    fade->voice = voice;
    fade->current = from;
    fade->target = to;
    fade->step = (to - from) / static_cast<float>(length ? length : 1);
    fade->release = release;
    m_fades.push_back(std::move(fade));
}

void CSoundBase::RemoveFade(Voice* voice) {
    ScopedLock lock(*this);
    for (auto it = m_fades.begin(); it != m_fades.end(); ++it) {
        if ((*it)->voice == voice) {
            m_fades.erase(it);
            return;
        }
    }
}

const CSoundBase::Fade* CSoundBase::FindFade(const Voice* voice) const {
    for (const auto& fade : m_fades)
        if (fade->voice == voice) return fade.get();
    return nullptr;
}

void CSoundBase::FadeTick() {
    std::vector<Voice*> releases;
    {
        ScopedLock lock(*this);
        std::size_t i = 0;
        while (i < m_fades.size()) {
            Fade& fade = *m_fades[i];
            fade.current += fade.step;
            const bool reached = (fade.step < 0.0f && fade.target >= fade.current) ||
                                 (fade.step >= 0.0f && fade.current >= fade.target);
            if (reached) fade.current = fade.target;
            const std::size_t count = m_fades.size();
            ApplyFade(fade.voice, fade.current, reached, fade.release);
            if (m_fades.size() == count) ++i;
        }
        releases.swap(m_fadeReleases);
    }
    // A voice is destroyed outside the lock: its decoder's thread may be waiting for it.
    for (Voice* voice : releases)
        Release(voice, 0);
}

} // namespace Kernel
