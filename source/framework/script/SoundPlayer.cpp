/*
 * Turns sound numbers into mixer voices: music plays as a range of the music pack's file, effects
 * and spoken voices from data fetched out of their packs. The player keeps raw voice handles in
 * m_bgmVoice, m_voice and m_playing, and m_seCount goes up and down with the entries of m_playing.
 * Methods that release or query a handle get the mixer from Sound(), which first forgets handles
 * of an earlier sound system. The play methods call BindManager first, and ReleaseFinished must
 * run regularly to drop effects that have ended.
 */
#include "framework/script/SoundPlayer.h"

#include "foundation/core/Service.h"
#include "framework/script/Behaviour.h"
#include "framework/script/SoundLog.h"
#include "framework/script/VoiceKeyTable.h"
#include "kernel/app/Application.h"
#include "kernel/thread/CThread.h"

#include <cstdio>

namespace QXFramework {

namespace SoundPlayerLocal {

SoundPlayer::GameRules s_rules;

// A rule that is not set counts as false.
bool Ask(bool (*rule)()) {
    return rule && rule();
}

} // namespace SoundPlayerLocal

void SoundPlayer::SetGameRules(const GameRules& rules) {
    SoundPlayerLocal::s_rules = rules;
}
const SoundPlayer::GameRules& SoundPlayer::Rules() {
    return SoundPlayerLocal::s_rules;
}

// The game's player may be made before the start-up loader has made the sound manager (a sound
// asked for in the first frames): it then takes the manager's packs on the first sound after the
// manager exists, rather than staying silent for the rest of the process.
SoundPlayer::SoundPlayer() : m_bindsLater(true) {
    BindManager();
}

// m_bindsLater stays false here, so a null manager is final: BindManager will not look for
// another.
SoundPlayer::SoundPlayer(std::shared_ptr<CSoundManager> manager) : m_manager(std::move(manager)) {
    if (m_manager) {
        m_bgmPack = m_manager->BGMPack();
        m_sePack = m_manager->SEPack();
        m_voicePack = m_manager->VoicePack();
    } else {
        std::fprintf(stderr, "SoundPlayer: no sound manager; nothing will be heard.\n");
    }
}

void SoundPlayer::BindManager() {
    if (m_manager || !m_bindsLater) return;
    m_manager = CSoundManager::Instance();
    if (!m_manager) return;
    m_bgmPack = m_manager->BGMPack();
    m_sePack = m_manager->SEPack();
    m_voicePack = m_manager->VoicePack();
    // A language chosen before the manager existed opened its pack by bare file name; choosing it
    // again uses the manager's data path and hands the manager the pack. Language 0 keeps the
    // manager's own voice pack.
    if (m_voiceLanguage != 0) SetVoiceLanguage(m_voiceLanguage);
}

SoundPlayer::~SoundPlayer() {
    StopAll();
}

// Call this before reading a kept handle or iterating over m_playing, since it may clear them. A
// serial of 0 means no sound system has been seen yet, so there is nothing to forget. m_lastBGM
// and m_lastBGMLoops survive the change.
Kernel::CSound* SoundPlayer::Sound() {
    Kernel::CSound* sound = Kernel::g_Sound;
    if (!sound || sound->Serial() == m_soundSerial) return sound;
    // A new sound system (the kernel started again): the handles kept so far were voices of the
    // one before, which took them with it; they are forgotten, never followed.
    if (m_soundSerial != 0) {
        m_playing.clear();
        m_seCount = 0;
        m_voice = nullptr;
        m_bgmVoice = nullptr;
        m_bgm = -1;
        m_bgmLoops = 0;
    }
    m_soundSerial = sound->Serial();
    return sound;
}

std::uint64_t SoundPlayer::Frame() const {
    // A replaced clock wins over the scheduler. With neither, the frame is always 0, so a tracked
    // effect counts as just begun until it is released.
    if (m_frameClock) return m_frameClock();
    const Kernel::CThread* thread = Kernel::g_Thread;
    return thread ? thread->m_frameCounter.load(std::memory_order_relaxed) : 0;
}

void SoundPlayer::PlayBGM(int n, int loops) {
    BindManager();
    Kernel::CSound* sound = Sound();
    // The old track goes without a fade before the new one is looked up, so it stops even if the
    // new one is missing.
    if (m_bgmVoice && sound) sound->ReleaseVoice(m_bgmVoice, 0);
    m_bgmVoice = nullptr;
    m_bgm = -1;
    m_bgmLoops = 0;
    const std::kstring name = CSoundManager::BGMName(n);
    std::pair<std::uint32_t, std::uint32_t> range{0, 0};
    if (m_bgmPack && !name.empty()) {
        std::kstring entry = name;
        entry += ".bgm";
        const auto [found, index] = m_bgmPack->Find(entry, true);
        if (found) range = m_bgmPack->Range(index);
    }
    // A missing track starts as an empty range, which plays as silence, and is recorded all the same:
    // the scene's music is the number it asked for.
    if (range.second == 0)
        std::fprintf(stderr, "SoundPlayer: music %d (%s) is not in the music pack; it plays as silence.\n", n,
                     name.empty() ? "no name" : name.c_str());
    // A request for 0 loops is passed on and recorded as -1, so CurrentBGMLoops never reports 0
    // for it.
    const int count = loops == 0 ? -1 : loops;
    if (m_bgmPack && m_bgmPack->File() && sound)
        m_bgmVoice = sound->PlayFileRange(m_bgmPack->File(), range.first, range.second, 1.0f, false, count,
                                          0.0f, 1.0f);
    m_bgm = m_lastBGM = n;
    m_bgmLoops = m_lastBGMLoops = count;
}

void SoundPlayer::StopBGM(std::uint32_t fade) {
    Kernel::CSound* sound = Sound();
    // The number can be set without a voice, for example when there was no music pack, so both are
    // tested.
    if (m_bgm == -1 && !m_bgmVoice) return;
    if (m_bgmVoice && sound) sound->ReleaseVoice(m_bgmVoice, fade);
    m_bgmVoice = nullptr;
    m_bgm = -1;
    m_bgmLoops = 0;
}

void SoundPlayer::SetBGMVolume(float volume) {
    Kernel::CSound* sound = Sound();
    if (!m_bgmVoice || !sound) return;
    float current = 0.0f;
    {
        // The volume is read under the sound system's lock, which is given up before
        // SetVoiceVolume is called.
        Kernel::ScopedLock lock(*sound);
        current = m_bgmVoice->volume;
    }
    // Going from 1.0 down to 0.5 passes 0 as the last argument; going up, or staying equal, passes
    // 30.
    sound->SetVoiceVolume(m_bgmVoice, volume, current > volume ? 0 : 30);
}

// A looped effect skips the repeat test, the cut and the limit, but still counts towards the ten
// that limit later unlooped ones.
SoundPlayer::Voice* SoundPlayer::PlaySE(int n, bool loop, float volume, bool cut) {
    Utility::Service<ISoundLog>::Get().PlayedSE(n, loop);
    BindManager();
    Kernel::CSound* sound = Sound();
    if (n < 0 || n >= CSoundManager::kSECount || !sound) return nullptr;
    const std::uint64_t frame = Frame();
    if (!loop) {
        // The same effect begun within the last two frames is not started again.
        for (const auto& [voice, se] : m_playing)
            if (se.number == n && frame - se.startFrame < 3) return nullptr;
        if (cut) StopSE(n, 5);
        // The oldest unlooped effect makes room. Loops are never sacrificed, so if only loops are
        // tracked the new effect is refused.
        if (m_seCount >= 10) {
            Voice* oldest = nullptr;
            std::uint64_t oldestFrame = 0;
            for (const auto& [voice, se] : m_playing) {
                if (se.loop) continue;
                if (!oldest || se.startFrame < oldestFrame) {
                    oldest = voice;
                    oldestFrame = se.startFrame;
                }
            }
            if (!oldest) return nullptr;
            --m_seCount;
            if (sound) sound->ReleaseVoice(oldest, 5);
            m_playing.erase(oldest);
        }
    }
    ++m_seCount;
    PackBuffer data;
    if (m_sePack) data = m_sePack->GetData(CSoundManager::SEFileName(n), true);
    Voice* voice = sound->PlayData(data.data.get(), data.size, volume, loop, -1, 0.0f, 1.0f);
    m_playing[voice] = PlayingSE{loop, frame, n};
    return voice;
}

// Stops one entry with this number, whichever the unordered map yields first; further ones play
// on. The iterator is invalid after the erase, hence the immediate return.
void SoundPlayer::StopSE(int n, std::uint32_t fade) {
    if (n < 0 || n >= CSoundManager::kSECount) return;
    Kernel::CSound* sound = Sound();
    for (auto it = m_playing.begin(); it != m_playing.end(); ++it) {
        if (it->second.number != n) continue;
        --m_seCount;
        if (sound) sound->ReleaseVoice(it->first, fade);
        m_playing.erase(it);
        return;
    }
}

void SoundPlayer::StopAllSE(std::uint32_t fade) {
    if (Kernel::CSound* sound = Sound())
        for (const auto& [voice, se] : m_playing)
            sound->ReleaseVoice(voice, fade);
    // The records are cleared even without a mixer, so the count and the map stay in step.
    m_seCount = 0;
    m_playing.clear();
}

void SoundPlayer::PlayVoice(int n) {
    BindManager();
    // -1 leaves the current voice playing; any other number replaces it.
    if (n == -1) return;
    Kernel::CSound* sound = Sound();
    if (m_voice && sound) sound->ReleaseVoice(m_voice, 5);
    m_voice = nullptr;
    if (!sound) return;
    PackBuffer data;
    if (m_voicePack) data = m_voicePack->GetData(CSoundManager::VoiceFileName(n), true);
    m_voice = sound->PlayVoiceData(data.data.get(), data.size, 1.0f, false, 0, 1.0f);
}

void SoundPlayer::StopVoice(std::uint32_t fade) {
    Kernel::CSound* sound = Sound();
    if (m_voice && sound) sound->ReleaseVoice(m_voice, fade);
    m_voice = nullptr;
}

void SoundPlayer::StopAll() {
    StopBGM(0);
    StopAllSE(0);
    StopVoice(0);
}

// Any language other than 0 selects the English pack. A voice already playing is not stopped; the
// new pack serves the next PlayVoice.
void SoundPlayer::SetVoiceLanguage(int language) {
    m_voiceLanguage = language;
    const char* name = language == 0 ? "/Voice.pck" : "/Voice-en.pck";
    auto pack = std::make_shared<CPack>(m_manager ? m_manager->DataPath(name) : std::string(name));
    if (m_manager) m_manager->SetVoicePack(pack);
    m_voicePack = std::move(pack);
}

// No voice or no mixer counts as done. This is more than a query: under fast-forward it releases
// the voice. One that ended by itself is left for ReleaseFinished.
bool SoundPlayer::IsVoiceDone() {
    Kernel::CSound* sound = Sound();
    if (!m_voice || !sound || sound->IsFinished(m_voice)) return true;
    if (SoundPlayerLocal::Ask(SoundPlayerLocal::s_rules.fastForward)) {
        sound->ReleaseVoice(m_voice, 0);
        m_voice = nullptr;
        return true;
    }
    return false;
}

// Starts a coroutine that asks IsVoiceDone each time it runs, so fast-forward during the wait ends
// both voice and wait. It follows whichever voice is current, even one started later.
bool SoundPlayer::WaitVoice(const std::shared_ptr<Behaviour>& behaviour) {
    if (!m_voice || !behaviour) return false;
    if (SoundPlayerLocal::Ask(SoundPlayerLocal::s_rules.fastForward) ||
        !SoundPlayerLocal::Ask(SoundPlayerLocal::s_rules.shouldWaitForVoice))
        return false;

    class CoWaitVoice : public Behaviour::Co {
    public:
        explicit CoWaitVoice(SoundPlayer& player) : m_player(player) {}
        bool operator()(Behaviour::Ptr) override {
            if (!m_player.IsVoiceDone()) {
                m_resume = 444;
                return true;
            }
            m_resume = -1;
            return false;
        }

    private:
        // Held by reference, so the player must outlive the wait.
        SoundPlayer& m_player;
    };
    behaviour->GetCoroutines().Start(std::make_shared<CoWaitVoice>(*this));
    return true;
}

// Without this step ended effects would go on filling the limit of ten and blocking their own
// restart. Music is not touched.
void SoundPlayer::ReleaseFinished() {
    Kernel::CSound* sound = Sound();
    if (!sound) return;
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (sound->IsFinished(it->first)) {
            sound->ReleaseVoice(it->first, 0);
            --m_seCount;
            it = m_playing.erase(it);
        } else {
            ++it;
        }
    }
    if (m_voice && sound->IsFinished(m_voice)) {
        sound->ReleaseVoice(m_voice, 0);
        m_voice = nullptr;
    }
}

SoundPlayer& SoundPlayerInstance() {
    return SoundPlayer::GetInstance();
}

void PlaySE(int n) {
    // With cut set, a repeat outside the refused frames replaces the earlier instance instead of
    // overlapping it.
    SoundPlayerInstance().PlaySE(n, false, 1.0f, true);
}
void StopSE(int n, std::uint32_t fade) {
    SoundPlayerInstance().StopSE(n, fade);
}
void PlayBGM(int n, int loops) {
    SoundPlayerInstance().PlayBGM(n, loops);
}
void StopBGM(std::uint32_t fade) {
    SoundPlayerInstance().StopBGM(fade);
}
void SetBGMVolume(float volume) {
    SoundPlayerInstance().SetBGMVolume(volume);
}

void PlayVoiceByKey(int key1, int key2, int group) {
    // Tested before the lookup, so with voices off a voice already playing is not cut either.
    if (SoundPlayerLocal::Ask(SoundPlayer::Rules().voicesOff)) return;
    SoundPlayerInstance().PlayVoice(VoiceKeyTable::Find(group, key1, key2));
}

} // namespace QXFramework
