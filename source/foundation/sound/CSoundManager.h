// CSoundManager: the game's store of sound data and sound names. It opens the music pack (kept on
// disk) and the effects pack (read whole), holds the voice pack the sound player installs, and
// turns the numbers by which game code asks for sounds into pack entry names.
#pragma once

#include "foundation/sound/CPack.h"
#include "foundation/sound/CPackOffMemory.h"
#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/sound/CSound.h"
#include "kernel/memory/kstring.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSoundManager : public Kernel::CSemaphoreSuper {
public:
    // Background music 0-46, sound effects 0-172 (255 = none), voice lines 0-363.
    enum BGMNo_e : int {};
    enum SENo_e : int { SE_NONE = 255 };
    enum VoiceNo_e : int {};
    static constexpr int kBGMCount = 47; // the counts of SoundNameTable
    static constexpr int kSECount = 173;
    static constexpr int kVoiceCount = 364;

    // Opens "/BGM.pck" and "/SE.pck" in `folder` ("" = the data folder of the file layer).
    explicit CSoundManager(std::string_view folder = {});
    ~CSoundManager() override;
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Table names; empty for a number without a name.
    static std::kstring BGMName(int n);
    static std::kstring SEName(int n);
    static std::kstring VoiceName(int n);
    // Entry names: the SE name + ".se", the voice name + ".voice" (empty without a name).
    static std::kstring SEFileName(int n);
    static std::kstring VoiceFileName(int n);

    const std::shared_ptr<CPackOffMemory>& BGMPack() const { return m_bgmPack; }
    const std::shared_ptr<CPack>& SEPack() const { return m_sePack; }
    std::shared_ptr<CPack> VoicePack();
    void SetVoicePack(std::shared_ptr<CPack> pack);
    // The path of a data file in this manager's folder.
    std::string DataPath(std::string_view name) const;

    // Voices the manager holds: released at destruction; the frame end releases finished ones.
    void SetSingleVoice(int slot, Kernel::CSound::Voice* voice);
    void AddOwnedVoice(Kernel::CSound::Voice* voice, int se = SE_NONE);
    // Releases the owned voices that have finished (the frame end calls this under the lock).
    void ReleaseFinishedVoices(Kernel::CSound& sound);
    std::size_t OwnedVoiceCount();

    // The instance made by the loader at start-up (null before and after).
    static std::shared_ptr<CSoundManager>& Instance();

private:
    std::string m_folder;
    std::shared_ptr<CPackOffMemory> m_bgmPack;
    std::shared_ptr<CPack> m_sePack;
    std::shared_ptr<CPack> m_voicePack;
    Kernel::CSound::Voice* m_single[2] = {};
    std::vector<Kernel::CSound::Voice*> m_owned;
    std::vector<std::pair<Kernel::CSound::Voice*, int>> m_seVoices;
};
