// What stands in front of a player target of a field spell (GameWork::Magic::MagicMirror): a Magic
// Mirror (used up at once), a Mega Mirror (kept, and broken one time in eight), the guardian, or,
// one time in four, the protector. Each plays its scene on the darkened board and stops the spell:
// Magic::reflected becomes 1. A monster or boss target is never stopped and draws nothing.
//
// The mirrors and the guardian show an effect set that is read on a loader thread started before
// the scene; the scene waits for the thread before it touches the sprite list, and erases the sets
// it added at its end. A set that could not be read shows nothing and the scene goes on.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/EffectSetLoad.h"
#include "gamework/rules/MagicRolls.h"

#include <string>

namespace GameWork {

class CoMgMirror : public QXFramework::Behaviour::Co, public Game::ClearsFlag20 {
public:
    CoMgMirror(int caster, int target, int mode) : m_caster(caster), m_target(target), m_mode(mode) {}
    ~CoMgMirror() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The sprite objects of the scenes.
    static constexpr int kMirrorSprite = 350;
    static constexpr int kProtectorSprite = 49;

private:
    enum Resume : int {
        kBegin = 0,
        kPosed,
        kDarkened,
        kScrolled,
        kLoading,
        kFirstFrame,
        kSecondFrame,
        kAfterSound,
        kThirdFrame,
        kHitPose,
        kToldMirror,
        kToldBroken,
        kBrightened,
        kDone,
        // The protector.
        kWarned,
        kGrow,
        kFlashed,
        kFlashPause,
        kShrink,
        kHold,
        kToldProtector,
    };
    bool Finish(int reflected);
    // The effect set's sequence n of the scene's three (the guardian's are 12-14).
    int Frame(int n) const;

    int m_caster;
    int m_target;
    int m_mode;
    MagicRolls::Stopper m_stopper = MagicRolls::Stopper::kNone;
    int m_frames = 0;
    int m_set = -1;
    bool m_faded = false;
    std::string m_name;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
};

} // namespace GameWork
