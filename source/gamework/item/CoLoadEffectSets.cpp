#include "gamework/item/CoLoadEffectSets.h"

#include "game/map/BoardMap.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "graphics/board/FieldMap.h"

namespace GameWork {

namespace CoLoadEffectSetsLocal {

// The darkening the field takes while the sets load.
constexpr int kDarkenFrames = 3;

} // namespace CoLoadEffectSetsLocal

Game::Maker<QX2D::ResourceBytes(const std::string&)> readEffectFile{
    [](const std::string& path) { return QX2D::ReadResource(path); }};

std::shared_ptr<CoLoadEffectSets> CoLoadEffectSets::Create(std::string threadName, Names files, bool darken) {
    return Game::GameBehaviour::MakeCo<CoLoadEffectSets>(std::move(threadName), std::move(files), darken);
}

CoLoadEffectSets::CoLoadEffectSets(std::string threadName, Names files, bool darken)
    : m_threadName(std::move(threadName)), m_names(std::move(files)), m_darken(darken) {}

CoLoadEffectSets::~CoLoadEffectSets() = default;

bool CoLoadEffectSets::operator()(QXFramework::Behaviour::Ptr owner) {
    if (!owner) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kBegin: {
        m_load.Start(m_threadName, m_names);
        auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
        m_resume = kReading;
        if (m_darken && game && game->FieldDarken(CoLoadEffectSetsLocal::kDarkenFrames)) {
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
    if (m_load.Reading()) return true;
    m_load.Append(*owner);
    m_first = m_load.First();
    EffectSpriteSet = m_first;
    m_resume = kFinished;
    return false;
}

} // namespace GameWork
