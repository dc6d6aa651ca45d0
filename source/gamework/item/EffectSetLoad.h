// The loading of effect sprite sets, shared by the item sequences' loader coroutine and the death
// and revival sequences: the files "/Field/Effect/<name>" are read on a loader thread while the
// board goes on, and once the thread has ended they are made on the game thread and appended to the
// behaviour's sprite-animation list, in the order of the names. A file that cannot be read or is
// damaged is reported on standard error with its path; it leaves an empty entry (kKeepPlace: the
// other sets keep their indices) or nothing at all (kSkip: the sets after it close up). Erase takes
// out exactly what Append appended.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Utility {
class Thread;
}

namespace GameWork {

// The number under which a Battle::LoaderHold holds every effect-set reader back (test hook).
inline constexpr int kEffectSetLoadHold = 10;

class EffectSetLoad {
public:
    enum class Missing { kKeepPlace, kSkip };

    explicit EffectSetLoad(Missing missing) : m_missing(missing) {}
    // The thread record waits for its thread when it goes, so a load abandoned with its sequence ends
    // before what it reads into goes.
    ~EffectSetLoad();
    EffectSetLoad(const EffectSetLoad&) = delete;
    EffectSetLoad& operator=(const EffectSetLoad&) = delete;

    // The name under which Start reads "/Field/Effect/<name>" from the language folder (a whole data
    // path, see Start).
    static std::string Localized(std::string_view name);

    // Starts reading the files on a thread named threadName, one priority level above the caller
    // (without the scheduler, at once on this thread).
    void Start(std::string threadName, std::vector<std::string> names);
    // True while the loader thread still reads (polled once a frame). On the null devices the poll
    // waits for the thread's end instead, so that a scene takes the same frames however busy the
    // machine is; a reader that a Battle::LoaderHold holds back is watched frame by frame.
    bool Reading() const;
    // Makes the sets read and appends them to owner's list (the first at the list's size before).
    void Append(QXFramework::Behaviour& owner);
    // The index of the first appended entry, -1 before Append.
    int First() const { return m_first; }
    // Whether the set of the first name was made.
    bool FirstLoaded() const { return m_firstLoaded; }
    // The number of entries appended.
    std::size_t Count() const { return m_sets.size(); }
    // The names of the files that could not be made into sets.
    const std::vector<std::string>& MissingNames() const { return m_missingNames; }
    // Erases every entry Append appended from owner's list; a second call does nothing.
    void Erase(QXFramework::Behaviour& owner);

private:
    struct Files;

    Missing m_missing;
    std::string m_threadName;
    std::vector<std::string> m_names;
    std::shared_ptr<Files> m_files;
    std::shared_ptr<Utility::Thread> m_thread;
    QXFramework::Behaviour::SpriteAnimeList m_sets;
    std::vector<std::string> m_missingNames;
    int m_first = -1;
    bool m_firstLoaded = false;
};

} // namespace GameWork
