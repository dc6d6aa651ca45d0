/*
 * Owns the game's sound packs and the voices handed to it, and translates sound numbers into entry
 * names. The name functions are static and work without an instance, as they only read tables. The
 * voice pack, the two single voices and the list of owned voices change while the game runs, so
 * the methods that touch them take the manager's own lock. The music and effects packs are set
 * once in the constructor and are returned without it.
 */
#include "foundation/sound/CSoundManager.h"

#include "foundation/sound/SoundNameTable.h"
#include "kernel/app/Application.h"

namespace CSoundManagerLocal {

// The three name tables, filled before the program starts.
const auto& kBGMNames = SoundNameTable::BGM();
const auto& kSENames = SoundNameTable::SE();
const auto& kVoiceNames = SoundNameTable::Voice();

template <std::size_t N>
std::kstring Lookup(const std::array<std::string, N>& table, int n, std::string_view extension) {
    // Negative numbers are refused before the cast, which would turn them into huge indices.
    // SE_NONE (255) lies past the 173 effect names and so gives an empty name, without the
    // extension. Effect 3 with ".se" becomes "SE003_l.se".
    if (n < 0 || static_cast<std::size_t>(n) >= N) return {};
    std::kstring name(table[static_cast<std::size_t>(n)]);
    name += extension;
    return name;
}

} // namespace CSoundManagerLocal

// Returns the pointer by reference, so the same call serves to install, read and clear the
// instance. It is null until someone assigns it.
std::shared_ptr<CSoundManager>& CSoundManager::Instance() {
    static std::shared_ptr<CSoundManager> instance;
    return instance;
}

CSoundManager::CSoundManager(std::string_view folder) : m_folder(folder) {
    m_owned.reserve(16);
    m_seVoices.reserve(8);
    m_bgmPack = std::make_shared<CPackOffMemory>(DataPath("/BGM.pck"));
    m_sePack = std::make_shared<CPack>(DataPath("/SE.pck"));
}

// The voices are released in the destructor's body, before the members that hold the packs are
// destroyed. If the sound system is already gone, the pointers are just forgotten.
CSoundManager::~CSoundManager() {
    Kernel::CSound* sound = Kernel::g_Sound;
    Kernel::ScopedLock lock(*this);
    auto release = [sound](Kernel::CSound::Voice*& voice) {
        if (voice && sound) sound->Release(voice, 0);
        voice = nullptr;
    };
    release(m_single[0]);
    for (Kernel::CSound::Voice* voice : m_owned)
        if (sound) sound->Release(voice, 0);
    m_owned.clear();
    m_seVoices.clear();
    release(m_single[1]);
}

std::string CSoundManager::DataPath(std::string_view name) const {
    if (m_folder.empty()) return std::string(name);
    std::string path = m_folder;
    // Only a doubled slash is removed: "data/" and "/SE.pck" give "data/SE.pck". No slash is
    // added, so one of the two parts has to bring it.
    if (!path.empty() && path.back() == '/' && !name.empty() && name.front() == '/') path.pop_back();
    path += name;
    return path;
}

std::kstring CSoundManager::BGMName(int n) {
    return CSoundManagerLocal::Lookup(CSoundManagerLocal::kBGMNames, n, "");
}
std::kstring CSoundManager::SEName(int n) {
    return CSoundManagerLocal::Lookup(CSoundManagerLocal::kSENames, n, "");
}
std::kstring CSoundManager::VoiceName(int n) {
    return CSoundManagerLocal::Lookup(CSoundManagerLocal::kVoiceNames, n, "");
}
std::kstring CSoundManager::SEFileName(int n) {
    return CSoundManagerLocal::Lookup(CSoundManagerLocal::kSENames, n, ".se");
}
std::kstring CSoundManager::VoiceFileName(int n) {
    return CSoundManagerLocal::Lookup(CSoundManagerLocal::kVoiceNames, n, ".voice");
}

std::shared_ptr<CPack> CSoundManager::VoicePack() {
    Kernel::ScopedLock lock(*this);
    // Returns a copy of the pointer, so the caller's pack stays alive even if SetVoicePack
    // replaces it a moment later.
    return m_voicePack;
}

void CSoundManager::SetVoicePack(std::shared_ptr<CPack> pack) {
    Kernel::ScopedLock lock(*this);
    m_voicePack = std::move(pack);
}

void CSoundManager::SetSingleVoice(int slot, Kernel::CSound::Voice* voice) {
    Kernel::ScopedLock lock(*this);
    // Stores the pointer without releasing the one it replaces. Slots other than 0 and 1 are
    // ignored.
    if (slot == 0 || slot == 1) m_single[slot] = voice;
}

void CSoundManager::AddOwnedVoice(Kernel::CSound::Voice* voice, int se) {
    Kernel::ScopedLock lock(*this);
    // m_owned decides the voice's lifetime; the pair added below only notes which effect it plays.
    // Add a voice once, since each element of m_owned leads to a release.
    m_owned.push_back(voice);
    if (se != SE_NONE) m_seVoices.emplace_back(voice, se);
}

void CSoundManager::ReleaseFinishedVoices(Kernel::CSound& sound) {
    Kernel::ScopedLock lock(*this);
    for (auto it = m_owned.begin(); it != m_owned.end();) {
        Kernel::CSound::Voice* voice = *it;
        if (!sound.IsFinished(voice)) {
            ++it;
            continue;
        }
        sound.Release(voice, 0);
        // Removes the note along with the voice, or it would keep a pointer to a released one.
        std::erase_if(m_seVoices, [voice](const auto& entry) { return entry.first == voice; });
        // erase returns the following element, so the iterator moves on by itself here and is
        // stepped only for voices still playing.
        it = m_owned.erase(it);
    }
}

std::size_t CSoundManager::OwnedVoiceCount() {
    Kernel::ScopedLock lock(*this);
    return m_owned.size();
}
