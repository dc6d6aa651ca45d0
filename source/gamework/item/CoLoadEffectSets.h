// The loader of an effect's sprite sets, shared by the item sequences (and the field magic and
// events that play board effects): the files "/Field/Effect/<name>" are read on a loader thread
// while the board stays live, and meanwhile the field darkens. The coroutine polls the thread once a
// frame; once the thread has ended it makes the sets on the game thread and appends them, in the
// order of the names, at the end of the owner's sprite-set list, and ends. Nothing touches the list
// before the thread has ended.
//
// Use: start it on the owner (StartCo) and yield until it has finished; the sets are then First()
// .. First() + Count() - 1 of the list (GameWork::EffectSpriteSet is First() as well). At the end of
// the sequence EraseSets erases every set the load appended.
//
// A file that cannot be read or is damaged is reported on standard error, named in Missing(), and
// leaves its entry empty (sprites made from it show nothing), so the other sets keep their indices.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"
#include "gamework/item/EffectSetLoad.h"
#include "graphics_core/resource/ResourceFile.h"

#include <memory>
#include <string>
#include <vector>

namespace GameWork {

class CoLoadEffectSets : public QXFramework::Behaviour::Co {
public:
    using Names = std::vector<std::string>;

    // threadName names the loader thread ("Read F_EF_22"); files are names under "/Field/Effect/".
    // With darken false the field keeps its brightness.
    static std::shared_ptr<CoLoadEffectSets> Create(std::string threadName, Names files, bool darken = true);
    CoLoadEffectSets(std::string threadName, Names files, bool darken);
    ~CoLoadEffectSets() override;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // The index of the first set in the owner's list once loaded, -1 before.
    int First() const { return m_first; }
    // The number of sets appended (one per file, also for a file that could not be read).
    int Count() const { return static_cast<int>(m_load.Count()); }
    // The names of the files that could not be read.
    const Names& Missing() const { return m_load.MissingNames(); }
    // Erases every set this load appended from owner's list; a second call does nothing.
    void EraseSets(QXFramework::Behaviour& owner) { m_load.Erase(owner); }

private:
    enum Step { kBegin, kAfterDarken, kReading };

    std::string m_threadName;
    Names m_names;
    bool m_darken;
    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
    int m_first = -1;
};

// Reads the bytes of an effect file by its data path (empty when it cannot be read). Runs on the
// loader thread; tests replace it, e.g. to hold a load back.
extern Game::Maker<QX2D::ResourceBytes(const std::string& path)> readEffectFile;

} // namespace GameWork
