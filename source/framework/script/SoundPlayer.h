// QXFramework::SoundPlayer: the one object through which game code plays background music, sound
// effects and spoken voices by number. It adds the game's rules to the mixer: one music track at a
// time, no repeat of an effect within two frames and at most ten tracked effects, one voice at a
// time, the voice pack by language, and a script wait for the end of a voice.
#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/sound/CPack.h"
#include "foundation/sound/CPackOffMemory.h"
#include "foundation/sound/CSoundManager.h"
#include "kernel/sound/CSound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace QXFramework {

class Behaviour;

class SoundPlayer : public Utility::Singleton<SoundPlayer> {
public:
    using Voice = Kernel::CSound::Voice;
    struct PlayingSE {
        bool loop = false;
        std::uint64_t startFrame = 0;
        int number = 0;
    };
    // What the player asks of the game around it (the board game's install sets these at start-up;
    // without them no voice is waited for, voices are on and fast-forward is off).
    struct GameRules {
        bool (*voicesOff)() = nullptr;          // the voice option is off
        bool (*fastForward)() = nullptr;        // fast-forward is held
        bool (*shouldWaitForVoice)() = nullptr; // the board game runs and the acting player waits
    };

    // Takes the packs from the sound manager (which must exist for any sound to play).
    explicit SoundPlayer(std::shared_ptr<CSoundManager> manager);
    ~SoundPlayer() override;
    // False while the player has no sound manager: it plays nothing. The game's player (made by
    // the singleton) takes the manager on its first sound once the manager exists.
    bool HasSoundManager() const { return m_manager != nullptr; }

    void PlayBGM(int n, int loops);
    void StopBGM(std::uint32_t fade);
    void SetBGMVolume(float volume);
    // The voice handle of the started effect, or null when nothing was started.
    Voice* PlaySE(int n, bool loop, float volume, bool cut);
    void StopSE(int n, std::uint32_t fade);
    void StopAllSE(std::uint32_t fade);
    void PlayVoice(int n);
    void StopVoice(std::uint32_t fade);
    void StopAll();
    void SetVoiceLanguage(int language);
    // Makes the behaviour's script wait for the end of the current voice; false when there is no
    // reason to wait (nothing was pushed).
    bool WaitVoice(const std::shared_ptr<Behaviour>& behaviour);
    bool IsVoiceDone();
    // The frame end's step: releases finished effects and a finished voice.
    void ReleaseFinished();

    int CurrentBGM() const { return m_bgm; }
    int CurrentBGMLoops() const { return m_bgmLoops; }
    int LastBGM() const { return m_lastBGM; }
    int LastBGMLoops() const { return m_lastBGMLoops; }
    Voice* BGMVoice() const { return m_bgmVoice; }
    Voice* CurrentVoice() const { return m_voice; }
    int TrackedSECount() const { return m_seCount; }
    const std::unordered_map<Voice*, PlayingSE>& PlayingSEs() const { return m_playing; }
    int VoiceLanguage() const { return m_voiceLanguage; }

    static void SetGameRules(const GameRules& rules);
    static const GameRules& Rules();
    // The frame number source (the scheduler's frame counter unless replaced, for tests).
    void SetFrameClock(std::function<std::uint64_t()> clock) { m_frameClock = std::move(clock); }

protected:
    friend class Utility::Singleton<SoundPlayer>;
    SoundPlayer();

private:
    std::uint64_t Frame() const;
    // The kernel's sound system; handles kept from an earlier one are dropped first.
    Kernel::CSound* Sound();
    // Takes the sound manager's packs when the player has none yet and may look for one.
    void BindManager();

    std::shared_ptr<CSoundManager> m_manager;
    std::shared_ptr<CPackOffMemory> m_bgmPack;
    std::shared_ptr<CPack> m_sePack;
    std::shared_ptr<CPack> m_voicePack;
    int m_bgm = -1;
    int m_bgmLoops = 0;
    Voice* m_bgmVoice = nullptr;
    int m_lastBGM = -1;
    int m_lastBGMLoops = 0;
    std::unordered_map<Voice*, PlayingSE> m_playing;
    int m_seCount = 0;
    Voice* m_voice = nullptr;
    int m_voiceLanguage = 0;
    std::function<std::uint64_t()> m_frameClock;
    bool m_bindsLater = false;
    std::uint64_t m_soundSerial = 0; // the sound system the handles above belong to
};

// The player, made on first use after the sound manager exists.
SoundPlayer& SoundPlayerInstance();

void PlaySE(int n);
void StopSE(int n, std::uint32_t fade);
void PlayBGM(int n, int loops);
void StopBGM(std::uint32_t fade);
void SetBGMVolume(float volume);
// Plays the voice line that group `group` (0-27) of the voice key table lists for the two keys.
void PlayVoiceByKey(int key1, int key2, int group);

} // namespace QXFramework
