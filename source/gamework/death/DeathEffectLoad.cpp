/*
 * Brings effect files into a behaviour in stages: Start reads the raw bytes, on a thread where
 * there is one, Reading tells when that is over, and Append decodes the bytes and hands the sets
 * to the owner. Erase later takes the same sets out again. m_files carries the bytes from Start to
 * Append, and m_sets remembers what was added.
 */
#include "gamework/death/DeathEffectLoad.h"

#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/Item.h"
#include "graphics/2d/SpriteAnime.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <algorithm>
#include <cstdio>

namespace GameWork {

// What the loader thread reads, by path; written by the thread and read on the game thread only
// after the thread has ended.
struct DeathEffectLoad::Files {
    std::vector<std::string> paths;
    std::vector<QX2D::ResourceBytes> bytes;
};

DeathEffectLoad::~DeathEffectLoad() = default;

// The paths are built and the byte list is sized before the thread starts, so the thread only
// fills existing elements and the vectors never move under it.
void DeathEffectLoad::Start(std::string threadName, std::vector<std::string> names) {
    m_threadName = std::move(threadName);
    m_names = std::move(names);
    m_files = std::make_shared<Files>();
    for (const std::string& name : m_names)
        m_files->paths.emplace_back(Item::EffectPath(name).c_str());
    m_files->bytes.resize(m_files->paths.size());
    // The lambda holds its own share of the files, so they live as long as it does, and the reader
    // is fetched on the calling thread.
    auto read = [files = m_files, reader = readEffectFile.Get()] {
        for (std::size_t i = 0; i < files->paths.size(); ++i)
            files->bytes[i] = reader(files->paths[i]);
    };
    if (!Kernel::g_Thread) {
        read();
        return;
    }
    m_thread = Utility::Thread::Create(std::move(read));
    m_thread->Start(m_threadName.c_str(), Kernel::CThread::GetCurrentThreadPriority() + 1);
}

bool DeathEffectLoad::Reading() const {
    return m_thread && m_thread->IsRunning();
}

// To be called once Reading returns false. It clears m_sets, so sets added earlier must be erased
// first or Erase can no longer find them.
void DeathEffectLoad::Append(QXFramework::Behaviour& owner) {
    m_thread.reset();
    m_sets.clear();
    m_firstLoaded = false;
    // Empty when Start has not run or an earlier Append has used the files up.
    if (!m_files) return;
    for (std::size_t i = 0; i < m_files->paths.size(); ++i) {
        const std::string& path = m_files->paths[i];
        const QX2D::ResourceBytes& bytes = m_files->bytes[i];
        std::string error = "the file cannot be read";
        std::shared_ptr<QX2D::SpriteAnime> set;
        if (bytes) set = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, path, &error);
        if (!set) {
            std::fprintf(stderr, "GameWork::Death (%s): effect %s is not loaded (%s); nothing is shown from it\n",
                         m_threadName.c_str(), path.c_str(), error.c_str());
            continue;
        }
        // Recorded separately because failed files leave no gap in m_sets: if file 0 fails, file 1
        // takes index 0.
        if (i == 0) m_firstLoaded = true;
        m_sets.push_back(std::move(set));
    }
    m_files.reset();
    owner.AddSpriteAnimes(m_sets);
}

void DeathEffectLoad::Erase(QXFramework::Behaviour& owner) {
    // Found by identity, so that an entry another scene put in meanwhile stays.
    for (const auto& set : m_sets) {
        // Fetched anew for each set, since every erase shifts the entries behind it.
        const auto& list = owner.GetSpriteAnimes();
        if (auto it = std::find(list.begin(), list.end(), set); it != list.end())
            owner.EraseSpriteAnime(static_cast<std::size_t>(it - list.begin()));
    }
    m_sets.clear();
}

} // namespace GameWork
