// The effect sets of the death and revival sequences: the files "/Field/Effect/<name>" are read on
// a loader thread while the board goes on, and once the thread has ended they are made on the game
// thread and appended to the behaviour's sprite-animation list, in the order of the names. A file
// that cannot be read or is damaged appends nothing: it is reported on standard error with its
// path, and the sets after it close up. At the end of the sequence Erase takes out exactly the
// sets that were appended, wherever they stand in the list by then.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Utility {
class Thread;
}

namespace GameWork {

class DeathEffectLoad {
public:
    DeathEffectLoad() = default;
    // The thread record waits for its thread when it goes, so a load abandoned with its sequence ends
    // before what it reads into goes.
    ~DeathEffectLoad();
    DeathEffectLoad(const DeathEffectLoad&) = delete;
    DeathEffectLoad& operator=(const DeathEffectLoad&) = delete;

    // Starts reading the files on a thread named threadName, one priority level above the caller
    // (without the scheduler, at once on this thread).
    void Start(std::string threadName, std::vector<std::string> names);
    // True while the loader thread still exists (polled once a frame).
    bool Reading() const;
    // Makes the sets read and appends those that could be made to owner's list.
    void Append(QXFramework::Behaviour& owner);
    // Whether the set of the first name was appended (it stands at the index noted before the load).
    bool FirstLoaded() const { return m_firstLoaded; }
    // The number of sets appended.
    std::size_t Count() const { return m_sets.size(); }
    // Erases every set Append appended from owner's list; a second call does nothing.
    void Erase(QXFramework::Behaviour& owner);

private:
    struct Files;

    std::string m_threadName;
    std::vector<std::string> m_names;
    std::shared_ptr<Files> m_files;
    std::shared_ptr<Utility::Thread> m_thread;
    QXFramework::Behaviour::SpriteAnimeList m_sets;
    bool m_firstLoaded = false;
};

} // namespace GameWork
