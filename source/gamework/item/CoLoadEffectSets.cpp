#include "gamework/item/CoLoadEffectSets.h"

#include "game/map/BoardMap.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "graphics/2d/SpriteAnime.h"
#include "graphics/board/FieldMap.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <algorithm>
#include <cstdio>

namespace GameWork {

namespace {

// The darkening the field takes while the sets load.
constexpr int kDarkenFrames = 3;

} // namespace

Game::Maker<QX2D::ResourceBytes(const std::string&)> readEffectFile{
    [](const std::string& path) { return QX2D::ReadResource(path); }};

// What the loader thread reads, by path; written by the thread and read on the game thread only
// after the thread has ended.
struct CoLoadEffectSets::Files {
    std::vector<std::string> paths;
    std::vector<QX2D::ResourceBytes> bytes;
};

std::shared_ptr<CoLoadEffectSets> CoLoadEffectSets::Create(std::string threadName, Names files, bool darken) {
    return Game::GameBehaviour::MakeCo<CoLoadEffectSets>(std::move(threadName), std::move(files), darken);
}

CoLoadEffectSets::CoLoadEffectSets(std::string threadName, Names files, bool darken)
    : m_threadName(std::move(threadName)), m_names(std::move(files)), m_darken(darken) {}

// The thread record waits for its thread when it goes, so a load abandoned with its behaviour ends
// before what it reads into goes.
CoLoadEffectSets::~CoLoadEffectSets() = default;

void CoLoadEffectSets::StartReading() {
    m_files = std::make_shared<Files>();
    for (const std::string& name : m_names)
        m_files->paths.emplace_back(Item::EffectPath(name).c_str());
    m_files->bytes.resize(m_files->paths.size());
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

void CoLoadEffectSets::AppendSets(QXFramework::Behaviour& owner) {
    m_sets.clear();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const std::string& path = m_files->paths[i];
        const QX2D::ResourceBytes& bytes = m_files->bytes[i];
        std::string error = "the file cannot be read";
        std::shared_ptr<QX2D::SpriteAnime> set;
        if (bytes) set = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, path, &error);
        if (!set) {
            std::fprintf(stderr,
                         "GameWork::CoLoadEffectSets (%s): effect set %s is not loaded (%s); its sprites "
                         "are not shown\n",
                         m_threadName.c_str(), path.c_str(), error.c_str());
            m_missing.push_back(m_names[i]);
        }
        m_sets.push_back(std::move(set));
    }
    m_files.reset();
    m_first = static_cast<int>(owner.SpriteAnimeCount());
    EffectSpriteSet = m_first;
    owner.AddSpriteAnimes(m_sets);
}

bool CoLoadEffectSets::operator()(QXFramework::Behaviour::Ptr owner) {
    if (!owner) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kBegin: {
        StartReading();
        auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
        m_resume = kReading;
        if (m_darken && game && game->FieldDarken(kDarkenFrames)) {
            // The darkening's wait runs above this step; the clouds go once the field is dark.
            m_resume = kAfterDarken;
            return true;
        }
        break;
    }
    case kAfterDarken:
        if (QX2D::FieldMap* map = Game::LoadedFieldMap(owner->GetMain())) map->DisableCloud();
        m_resume = kReading;
        break;
    default:
        break;
    }
    if (m_resume != kReading) return false;
    // Polled once a frame; the list is touched only once the thread has ended.
    if (m_thread && m_thread->IsRunning()) return true;
    m_thread.reset();
    AppendSets(*owner);
    m_resume = kFinished;
    return false;
}

void CoLoadEffectSets::EraseSets(QXFramework::Behaviour& owner) {
    if (m_erased || m_first < 0) return;
    m_erased = true;
    const auto& list = owner.GetSpriteAnimes();
    const std::size_t first = static_cast<std::size_t>(m_first);
    if (first + m_sets.size() <= list.size() &&
        std::equal(m_sets.begin(), m_sets.end(), list.begin() + static_cast<std::ptrdiff_t>(first))) {
        owner.EraseSpriteAnimes(first, m_sets.size());
    } else {
        // The list changed under the effect: its sets are found by identity (an empty entry cannot be).
        for (const auto& set : m_sets) {
            if (!set) continue;
            const auto& now = owner.GetSpriteAnimes();
            if (auto it = std::find(now.begin(), now.end(), set); it != now.end())
                owner.EraseSpriteAnime(static_cast<std::size_t>(it - now.begin()));
        }
    }
    m_sets.clear();
}

} // namespace GameWork
