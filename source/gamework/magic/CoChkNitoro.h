// The Nitroglycerin check after a hit of a damage spell on a player (GameWork::Magic::CHK_NITORO):
// a living player who carries one (in a filled item slot) and took damage sees it go off one time
// in four: the screen flashes white, the explosion plays, the Nitroglycerin is used up and the player
// takes 9999 damage with the death and prize checks. The explosion's set is read on a loader thread;
// one that could not be read shows nothing and the rest follows unchanged.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <memory>

namespace GameWork {

class CoChkNitoro : public QXFramework::Behaviour::Co {
public:
    CoChkNitoro(int caster, int target) : m_caster(caster), m_target(target) {}
    ~CoChkNitoro() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The explosion's sprite object.
    static constexpr int kExplosionSprite = 400;

private:
    enum Resume : int {
        kBegin = 0,
        kWhite,
        kHitPose,
        kLoading,
        kFaded,
        kExploding,
        kExploded,
        kNormal,
        kDeathChecked,
        kPrized,
        kLifted,
        kDone,
    };
    bool Finish();

    int m_caster;
    int m_target;
    int m_result = 0;
    int m_savedBattle = 0;
    int m_frames = 0;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
};

} // namespace GameWork
