#include "kernel/sound/CSound.h"

#include "kernel/file/CFile.h"
#include "kernel/platform/AudioOutput.h"
#include "kernel/platform/NullAudio.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/sound/CDecodeOpus.h"
#include "kernel/sound/DecodeStepper.h"
#include "kernel/sound/SampleOps.h"
#include "kernel/thread/CThread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace Kernel {

namespace CSoundLocal {

// A data path as the file layer resolves it (program folder and data folder); unchanged when the
// file layer is not running (tools and tests pass full paths).
std::string ResolvePath(const std::kstring& name) {
    if (g_File) return g_File->GetFullPath(name).str();
    return std::string(name.data(), name.size());
}

} // namespace CSoundLocal

CSound::CSound() : CSound(Options{}) {}

CSound::CSound(const Options& options) : m_useDevice(options.device && !options.nullOutput) {
    static std::atomic<std::uint64_t> made{0};
    m_serial = ++made;
    for (auto& volume : m_groupVolumes)
        volume.store(1.0f);
    m_voices.reserve(32);
    if (options.nullOutput) {
        // The null output opens no device, so it is always open. It needs no thread: its sound time
        // is counted out by AdvanceFrame, on the thread that ends the frames.
        auto output = std::make_unique<Platform::NullAudio>();
        output->Open();
        m_nullOutput = output.get();
        m_device = std::move(output);
        m_stepper = std::make_unique<Utility::DecodeStepper>();
        return;
    }
    m_device = std::make_unique<Platform::AudioOutput>();
    m_deviceChanges = Platform::AudioOutput::DeviceChangeCount();
    if (m_useDevice) m_device->Open();
    m_discardStart = std::chrono::steady_clock::now();
    if (options.threads) {
        Platform::AddEventHook(&Platform::AudioOutput::OnEvent);
        m_eventHook = true;
        StartFadeThread();
        m_playStop.store(false);
        m_playThread.Start(&CSound::PlayThreadMain, this, 1, "Sound Play Thread");
    }
}

CSound::~CSound() {
    // The threads stop first, so that no decoder thread can be left waiting for the sound lock
    // while its voice is destroyed.
    if (m_eventHook) Platform::RemoveEventHook(&Platform::AudioOutput::OnEvent);
    m_playStop.store(true);
    m_playThread.Join();
    StopFadeThread();
    std::vector<std::unique_ptr<Voice>> voices;
    {
        ScopedLock lock(*this);
        voices.swap(m_voices);
        for (auto& voice : voices)
            RemoveFade(voice.get());
        m_fadeReleases.clear();
    }
    voices.clear();
    m_stepper.reset();
    m_device.reset();
}

void CSound::PlayThreadMain(void* self) {
    auto* sound = static_cast<CSound*>(self);
    while (!sound->m_playStop.load()) {
        SoundSleepTick();
        if (sound->m_playStop.load()) break;
        sound->PlayPass();
    }
    sound->m_playThread.Finished();
}

void CSound::PlayPass() {
    ScopedLock lock(*this);
    constexpr std::uint32_t blockBytes = kBlockFrames * 4;
    if (m_device->IsOpen()) {
        if (m_device->QueuedBlocks(blockBytes) < kBlocksInFlight) {
            MixBlock(m_output.data());
            m_device->Queue(m_output.data(), blockBytes);
        }
    } else {
        // Without a device the blocks are thrown away at the pace a device would take them, so
        // that voices still advance in real time and finish.
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_discardStart).count();
        const auto due = static_cast<std::uint64_t>(elapsed * 48000.0 / kBlockFrames) + kBlocksInFlight;
        if (m_discarded < due) {
            MixBlock(m_output.data());
            ++m_discarded;
        }
    }
    const std::uint32_t changes = Platform::AudioOutput::DeviceChangeCount();
    if (changes != m_deviceChanges && m_useDevice) {
        // A new default device: queued blocks are dropped and the voices go on from where they were.
        m_deviceChanges = changes;
        m_device->Open();
        m_discardStart = std::chrono::steady_clock::now();
        m_discarded = 0;
    }
}

// The null output's time is the game's: each frame adds its 60 Hz ticks, 800 sample frames each,
// and within them the milliseconds that the play and stream threads would sleep through. All of
// it runs here, synchronously, in a fixed order, rather than on threads told to catch up: what
// the game thread sees of a voice or a fade after a frame then depends on nothing but the frames.
void CSound::AdvanceFrame() {
    if (!m_nullOutput) return;
    const std::uint32_t ticks = std::max<std::uint32_t>(CThread::GetVSyncInterval(), 1);
    for (std::uint32_t i = 0; i < ticks; ++i) {
        {
            ScopedLock lock(*this);
            ++m_soundTicks;
            for (const std::uint64_t until = m_soundTicks * 1000 / 60; m_soundMilliseconds < until;
                 ++m_soundMilliseconds)
                AdvanceMillisecond();
        }
        // The fades step once a 60 Hz tick, as the fade thread steps them on another output; a
        // fade's release destroys its voice outside the sound lock.
        FadeTick();
    }
}

void CSound::AdvanceMillisecond() {
    // The output plays a millisecond's frames, the mixer tops its queue up to four blocks ahead,
    // and the streams take the steps that are due.
    constexpr std::uint32_t blockBytes = kBlockFrames * 4;
    m_nullOutput->Play(48);
    while (m_nullOutput->QueuedBlocks(blockBytes) < kBlocksInFlight) {
        AdvanceBlock();
        m_nullOutput->Queue(nullptr, blockBytes);
    }
    m_stepper->Tick();
}

bool CSound::IsDeviceOpen() {
    ScopedLock lock(*this);
    return m_device->IsOpen();
}

void CSound::MixGroup(int group, std::int16_t* out) {
    constexpr std::size_t samples = 2 * kBlockFrames;
    std::fill(out, out + samples, std::int16_t{0});
    bool first = true;
    for (const auto& voice : m_voices) {
        if (voice->group != group) continue;
        if (first) {
            voice->decoder->Mix(out, kBlockFrames);
            first = false;
            continue;
        }
        if (voice->decoder->Mix(m_voiceBlock.data(), kBlockFrames))
            SampleOps::AddSaturate(out, m_voiceBlock.data(), samples);
    }
    SampleOps::ScaleInPlace(out, samples, Utility::CDecodeSoundBase::GainOf(m_groupVolumes[group].load()));
}

void CSound::AdvanceBlock() {
    ScopedLock lock(*this);
    // Each voice takes its block as it would for mixing (its position, loops and end move as they
    // would), but the blocks are neither summed nor scaled nor output.
    for (const auto& voice : m_voices)
        voice->decoder->Mix(m_voiceBlock.data(), kBlockFrames);
}

void CSound::MixBlock(std::int16_t* out) {
    ScopedLock lock(*this);
    constexpr std::size_t samples = 2 * kBlockFrames;
    MixGroup(0, out);
    for (int group = 1; group < 4; ++group) {
        MixGroup(group, m_groupBlock.data());
        SampleOps::AddSaturate(out, m_groupBlock.data(), samples);
    }
    m_blocksMixed.fetch_add(1);
}

void CSound::SetGroupVolume(int group, float volume) {
    if (group >= 0 && group < 4) m_groupVolumes[group].store(volume);
}

float CSound::GetGroupVolume(int group) {
    return group >= 0 && group < 4 ? m_groupVolumes[group].load() : 0.0f;
}

CSound::Voice* CSound::Play(int group, std::unique_ptr<Utility::CDecodeSoundBase> decoder, float volume) {
    ScopedLock lock(*this);
    auto voice = std::make_unique<Voice>();
    voice->group = group;
    voice->volume = volume;
    voice->decoder = std::move(decoder);
    voice->decoder->SetOwner(this);
    Voice* raw = voice.get();
    m_voices.push_back(std::move(voice));
    return raw;
}

CSound::Voice* CSound::PlayOgg(int group, const void* data, std::uint32_t size, FileHandle file,
                               std::uint32_t offset, const std::kstring* name, bool stream, float volume,
                               bool loop, int loopCount, float pan, float rate) {
    using Decoder = Utility::CDecodeOpus;
    Decoder::Source source;
    std::vector<std::uint8_t> image;
    if (name) {
        const std::string path = CSoundLocal::ResolvePath(*name);
        if (stream) {
            source.kind = Decoder::Source::Kind::NamedFile;
            source.name = path;
        } else {
            // Read whole first; a file that cannot be read gives an empty image, which plays as an
            // already finished voice.
            Platform::OsFile whole;
            if (whole.Open(path, false)) {
                const std::int64_t bytes = whole.Size();
                if (bytes > 0 && bytes < 0x7FFFFFFF) {
                    image.resize(static_cast<std::size_t>(bytes));
                    if (whole.ReadAt(image.data(), static_cast<std::uint32_t>(bytes), 0) != bytes)
                        image.clear();
                }
            }
            if (image.empty()) std::fprintf(stderr, "Sound file \"%s\" cannot be read.\n", path.c_str());
            source.data = image.data();
            source.size = static_cast<std::uint32_t>(image.size());
        }
    } else if (file) {
        source.kind = Decoder::Source::Kind::FileRegion;
        source.file = std::move(file);
        source.offset = offset;
        source.size = size;
    } else {
        source.data = static_cast<const std::uint8_t*>(data);
        source.size = data ? size : 0;
    }
    Decoder::Settings settings;
    settings.volume = volume;
    settings.loop = loop;
    settings.loopCount = loopCount;
    settings.pan = pan;
    settings.rate = rate;
    // Nobody hears the null output: its voices keep their pace without decoding.
    settings.silent = m_device->IsOpen() && !m_device->TakesSamples();
    if (settings.silent) settings.stepper = m_stepper.get();
    auto decoder = std::make_unique<Decoder>(source, settings);
    if (name) decoder->SetSourceName(*name);
    return Play(group, std::move(decoder), volume);
}

CSound::Voice* CSound::PlayBGMFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size,
                                       float volume, bool loop, int loopCount, float pan, float rate) {
    return PlayOgg(0, nullptr, size, std::move(file), offset, nullptr, false, volume, loop, loopCount, pan,
                   rate);
}
CSound::Voice* CSound::PlayBGMFromMemory(const void* data, std::uint32_t size, float volume, bool loop,
                                         int loopCount, float pan, float rate) {
    return PlayOgg(0, data, size, nullptr, 0, nullptr, false, volume, loop, loopCount, pan, rate);
}
CSound::Voice* CSound::PlayBGMByName(const std::kstring& name, float volume, bool loop, int loopCount,
                                     bool stream, float pan, float rate) {
    return PlayOgg(0, nullptr, 0, nullptr, 0, &name, stream, volume, loop, loopCount, pan, rate);
}
CSound::Voice* CSound::PlaySEFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size, float volume,
                                      bool loop, int loopCount, float pan, float rate) {
    return PlayOgg(1, nullptr, size, std::move(file), offset, nullptr, false, volume, loop, loopCount, pan,
                   rate);
}
CSound::Voice* CSound::PlaySEFromMemory(const void* data, std::uint32_t size, float volume, bool loop,
                                        int loopCount, float pan, float rate) {
    return PlayOgg(1, data, size, nullptr, 0, nullptr, false, volume, loop, loopCount, pan, rate);
}
CSound::Voice* CSound::PlaySEByName(const std::kstring& name, float volume, bool loop, int loopCount,
                                    bool stream, float pan, float rate) {
    return PlayOgg(1, nullptr, 0, nullptr, 0, &name, stream, volume, loop, loopCount, pan, rate);
}
CSound::Voice* CSound::PlayVoiceFromFile(FileHandle file, std::uint32_t offset, std::uint32_t size,
                                         float volume, bool loop, float pan, float rate) {
    return PlayOgg(2, nullptr, size, std::move(file), offset, nullptr, false, volume, loop, 0, pan, rate);
}
CSound::Voice* CSound::PlayVoiceFromMemory(const void* data, std::uint32_t size, float volume, bool loop,
                                           float pan, float rate) {
    return PlayOgg(2, data, size, nullptr, 0, nullptr, false, volume, loop, 0, pan, rate);
}
CSound::Voice* CSound::PlayVoiceByName(const std::kstring& name, float volume, bool loop, bool stream,
                                       float pan, float rate) {
    return PlayOgg(2, nullptr, 0, nullptr, 0, &name, stream, volume, loop, 0, pan, rate);
}

CSound::Voice* CSound::AddVoice(int group, std::unique_ptr<Utility::CDecodeSoundBase> decoder) {
    const float volume = decoder->GetVolume();
    return Play(group, std::move(decoder), volume);
}

bool CSound::HasVoice(const Voice* voice) {
    ScopedLock lock(*this);
    return Owns(voice);
}

bool CSound::Owns(const Voice* voice) const {
    return std::any_of(m_voices.begin(), m_voices.end(), [voice](const auto& v) { return v.get() == voice; });
}

std::size_t CSound::VoiceCount() {
    ScopedLock lock(*this);
    return m_voices.size();
}

// The calls on one voice follow only a handle to a voice of this sound's, under the sound lock; a
// handle that is not (released, or of an earlier sound system) changes nothing and answers as a
// voice that has stopped.
void CSound::Pause(Voice* voice) {
    ScopedLock lock(*this);
    if (Owns(voice)) voice->decoder->Pause();
}
void CSound::Resume(Voice* voice) {
    ScopedLock lock(*this);
    if (Owns(voice)) voice->decoder->Resume();
}
bool CSound::IsPaused(Voice* voice) {
    ScopedLock lock(*this);
    return Owns(voice) && voice->decoder->IsPaused();
}

void CSound::Release(Voice* voice, std::uint32_t fadeLength) {
    std::unique_ptr<Voice> owned;
    {
        ScopedLock lock(*this);
        auto it = std::find_if(m_voices.begin(), m_voices.end(),
                               [voice](const auto& v) { return v.get() == voice; });
        if (it == m_voices.end()) return;
        if (fadeLength) {
            AddFade(voice, voice->volume, 0.0f, fadeLength, true);
            return;
        }
        RemoveFade(voice);
        owned = std::move(*it);
        m_voices.erase(it);
    }
    // The decoder is destroyed outside the lock: its thread may be waiting for it.
    owned.reset();
}

void CSound::SetVolume(Voice* voice, float volume, std::uint32_t fadeLength) {
    ScopedLock lock(*this);
    if (!Owns(voice)) return;
    if (fadeLength == 0) {
        RemoveFade(voice);
        voice->volume = volume;
        voice->decoder->SetVolume(volume);
        return;
    }
    AddFade(voice, voice->volume, volume, fadeLength, false);
}

CSound::Level CSound::GetLevel(Voice* voice) {
    ScopedLock lock(*this);
    if (!Owns(voice)) return {};
    const auto level = voice->decoder->GetLevel();
    return {level.left, level.right};
}

void CSound::SetPan(Voice* voice, float pan) {
    ScopedLock lock(*this);
    if (Owns(voice)) voice->decoder->SetPan(pan);
}
void CSound::SetRate(Voice* voice, float rate) {
    ScopedLock lock(*this);
    if (Owns(voice)) voice->decoder->SetRate(rate);
}
void CSound::Restart(Voice* voice) {
    ScopedLock lock(*this);
    if (Owns(voice)) voice->decoder->Restart();
}
bool CSound::IsActive(Voice* voice) {
    ScopedLock lock(*this);
    return Owns(voice) && voice->decoder->IsActive();
}

bool CSound::IsFinished(Voice* voice) {
    ScopedLock lock(*this);
    return !Owns(voice) || voice->decoder->IsFinished();
}

int CSound::GetLength(Voice* voice) {
    ScopedLock lock(*this);
    return Owns(voice) ? voice->decoder->GetLength() : 0;
}
int CSound::GetPosition(Voice* voice) {
    ScopedLock lock(*this);
    return Owns(voice) ? voice->decoder->GetPosition() : 0;
}
void CSound::SetLoopCount(Voice* voice, int count) {
    ScopedLock lock(*this);
    if (Owns(voice)) voice->decoder->SetLoopCount(count);
}
int CSound::GetGroup(Voice* voice) {
    ScopedLock lock(*this);
    return Owns(voice) ? voice->group : -1;
}

void CSound::ApplyFade(Voice* voice, float volume, bool reached, bool release) {
    ScopedLock lock(*this);
    if (!Owns(voice)) return;
    voice->volume = volume;
    voice->decoder->SetVolume(volume);
    if (!reached) return;
    RemoveFade(voice);
    if (release) m_fadeReleases.push_back(voice);
}

CSound::Voice* CSound::FindVoiceOf(const Utility::CDecodeSoundBase* decoder) {
    for (const auto& voice : m_voices)
        if (voice->decoder.get() == decoder) return voice.get();
    return nullptr;
}

void CSound::StartLoopEndFade(const Utility::CDecodeSoundBase* decoder) {
    ScopedLock lock(*this);
    if (Voice* voice = FindVoiceOf(decoder)) AddFade(voice, voice->volume, 0.0f, 300, false);
}

bool CSound::IsLoopEndFadeDone(const Utility::CDecodeSoundBase* decoder) {
    ScopedLock lock(*this);
    Voice* voice = FindVoiceOf(decoder);
    if (!voice) return true;
    const Fade* fade = FindFade(voice);
    return !fade || fade->current == 0.0f;
}

} // namespace Kernel
