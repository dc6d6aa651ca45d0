// What the single-status spells (Cobra Strike, Time Out, Sleepy Time, Fraidy Cat, Sore Feet, Haunt,
// Seal, Curse, Sozzle) share: the frame around their presentation. The caster plays its spell pose,
// the board darkens and scrolls to the target, the target braces, the spell's effect set is read on
// a loader thread and waited for; then the spell's own presentation runs (Present, resumed once a
// frame), the board brightens, the target may stand again and the effect set is erased.
//
// The spells apply no status: the caller does that afterwards. Sleepy Time and Sozzle look for the
// target's Nonap Beast (NonapCheck) and leave Blocked() for the caller's flag.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <string>
#include <vector>

namespace GameWork {

class CoStatusSpell : public CoDamageSpell {
public:
    // The effect set is read from names (under "/Field/Effect/" or whole data paths) on a thread
    // named threadName.
    CoStatusSpell(int caster, int target, std::string threadName, std::vector<std::string> names);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

protected:
    static constexpr int kNoPose = -1;
    static constexpr int kHitPose = 22;

    // One frame of the spell's own presentation (m_step starts at 0); true to yield, false once it
    // has ended.
    virtual bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) = 0;
    // The target's hit animation mode while it braces.
    virtual int BraceMode() const { return 0; }
    // The pose the target plays once the board is bright again (kNoPose: none).
    virtual int FinalPose() const { return kNoPose; }
    // Called once the effect set is erased, as the spell's last step.
    virtual void Ended() {}

    // Yields n frames in all (the first by returning true now).
    bool Wait(int frames);
    // Waits until sprite id's animation has ended (or the sprite is gone).
    static bool WaitFor(Game::GameBehaviour& game, int id);
    // Plays the target's piece animation; true when there is one to wait for.
    bool Pose(Game::GameBehaviour& game, int animation, int mode) const;
    // Put with the spell's own set.
    void Put(Game::GameBehaviour& game, int id, int sequence, int x, int y, unsigned flags);
    using CoDamageSpell::Put;
    // The Nonap Beast check: when the target is a player holding one, the first is used up, the
    // blocking scene is pushed (true: wait for it) and Blocked() is true.
    bool NonapCheck(const QXFramework::Behaviour::Ptr& self);
    bool Blocked() const { return m_blocked; }

    int m_step = 0;

private:
    enum Resume : int {
        kBegin = 0,
        kBraced,
        kPresent,
        kBrightened,
        kStood,
    };

    std::string m_threadName;
    std::vector<std::string> m_names;
    int m_wait = 0;
    bool m_blocked = false;
};

} // namespace GameWork
