// The sleep beast: attack magic 13 hit a player who carried the beast (the caller has taken the
// item away). Instead of falling asleep, the beast comes out of the fighter under a darkened screen
// with the camera around it, eats the sleep in four animations (each with its own sound) and fades
// away: the fighter's sleep counter is cleared, it takes its stance again and wakes, with message
// 455. Pushed by the attack-magic influence; the caller yields until it ends.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct PcWork;

class CoBattleInn : public QXFramework::Behaviour::Co {
public:
    explicit CoBattleInn(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Slot() const { return m_slot; }

private:
    enum Resume : int { kBegin = 0, kOut, kBite, kChew, kLeave, kFading, kDone };

    // Plays the beast's next animation once.
    void Next(const QXFramework::Behaviour::Ptr& self);
    bool BeastFinished() const;

    int m_slot;
    std::shared_ptr<QXFramework::S3DObject> m_beast;
    int m_anime = 0;
    PcWork* m_palette = nullptr;
};

} // namespace Battle
