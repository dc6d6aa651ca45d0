#include "gamework/item/EffectSetLoad.h"

#include "battle/load/LoaderHold.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/Item.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/DecodedImages.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <algorithm>
#include <cstdio>

namespace GameWork {

// What the loader thread reads, by path; written by the thread and read on the game thread only
// after the thread has ended.
struct EffectSetLoad::Files {
    std::vector<std::string> paths;
    std::vector<QX2D::ResourceBytes> bytes;
    // Each file's picture, prepared on the loader thread: a PNG decoded (it took a few milliseconds
    // of the frame that makes the sets), uncompressed pixels kept by a share of the file's bytes (a
    // set holds up to 1 MB of them, which the null device then holds instead of copying). The game
    // thread then only makes the textures.
    std::vector<std::shared_ptr<const Kernel::Utility::DecodedImages>> pictures;
};

EffectSetLoad::~EffectSetLoad() = default;

std::string EffectSetLoad::Localized(std::string_view name) {
    return std::string(QXFramework::Behaviour::ResourcePath("/Field/Effect/", name, false, true).c_str());
}

void EffectSetLoad::Start(std::string threadName, std::vector<std::string> names) {
    m_threadName = std::move(threadName);
    m_names = std::move(names);
    m_files = std::make_shared<Files>();
    // A name that starts with '/' is a whole data path (a scene's own files outside "/Field/Effect/").
    for (const std::string& name : m_names)
        m_files->paths.emplace_back(name.starts_with('/') ? name
                                                          : std::string(Item::EffectPath(name).c_str()));
    m_files->bytes.resize(m_files->paths.size());
    m_files->pictures.resize(m_files->paths.size());
    auto read = [files = m_files, reader = readEffectFile.Get()] {
        for (std::size_t i = 0; i < files->paths.size(); ++i) {
            files->bytes[i] = reader(files->paths[i]);
            files->pictures[i] = QX2D::PrepareTexturePicture(files->bytes[i]);
        }
    };
    if (!Kernel::g_Thread) {
        read();
        return;
    }
    m_thread = Utility::Thread::Create([read = std::move(read)] {
        Battle::LoaderHold::Pass(kEffectSetLoadHold);
        read();
    });
    m_thread->Start(m_threadName.c_str(), Kernel::CThread::GetCurrentThreadPriority() + 1);
}

bool EffectSetLoad::Reading() const {
    if (!m_thread) return false;
    return Battle::LoaderHold::IsHeld(kEffectSetLoadHold) ? m_thread->IsRunning() : m_thread->Pending();
}

void EffectSetLoad::Append(QXFramework::Behaviour& owner) {
    m_thread.reset();
    m_sets.clear();
    m_missingNames.clear();
    m_firstLoaded = false;
    if (!m_files) return;
    for (std::size_t i = 0; i < m_files->paths.size(); ++i) {
        const std::string& path = m_files->paths[i];
        const QX2D::ResourceBytes& bytes = m_files->bytes[i];
        std::string error = "the file cannot be read";
        std::shared_ptr<QX2D::SpriteAnime> set;
        if (bytes) {
            const Kernel::Utility::DecodedImages::Use pictures(m_files->pictures[i].get());
            set = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, path, &error);
        }
        if (!set) {
            std::fprintf(stderr,
                         "GameWork (%s): effect set %s is not loaded (%s); its sprites are not shown\n",
                         m_threadName.c_str(), path.c_str(), error.c_str());
            m_missingNames.push_back(m_names[i]);
            if (m_missing == Missing::kSkip) continue;
        } else if (i == 0) {
            m_firstLoaded = true;
        }
        m_sets.push_back(std::move(set));
    }
    m_files.reset();
    m_first = static_cast<int>(owner.SpriteAnimeCount());
    owner.AddSpriteAnimes(m_sets);
}

void EffectSetLoad::Erase(QXFramework::Behaviour& owner) {
    if (m_first < 0) return;
    const auto& list = owner.GetSpriteAnimes();
    const std::size_t first = static_cast<std::size_t>(m_first);
    if (first + m_sets.size() <= list.size() &&
        std::equal(m_sets.begin(), m_sets.end(), list.begin() + static_cast<std::ptrdiff_t>(first))) {
        owner.EraseSpriteAnimes(first, m_sets.size());
    } else {
        // The list changed meanwhile: the sets are found by identity (an empty entry cannot be), so
        // that an entry another scene put in stays.
        for (const auto& set : m_sets) {
            if (!set) continue;
            const auto& now = owner.GetSpriteAnimes();
            if (auto it = std::find(now.begin(), now.end(), set); it != now.end())
                owner.EraseSpriteAnime(static_cast<std::size_t>(it - now.begin()));
        }
    }
    m_sets.clear();
    m_first = -1;
}

} // namespace GameWork
