// One hit of a damage spell on one target (GameWork::Magic::mgc_damage). The damage goes to
// Game::DamageValue, the grudge grows, the success roll decides; a hit shows the target hurt (a
// player hit by Magma or Volt through the player-damage sprite, anyone else by the piece's hit
// pose), shows the number, takes the HP and runs the death and prize checks. A boss that field
// magic would kill keeps 1 HP and says its line, and the death check hears result 10. A Countdown
// whose author the hit killed is lifted from the caster. Leaves Magic::hitResult.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoMgcDamage : public QXFramework::Behaviour::Co {
public:
    CoMgcDamage(int caster, int target, int magic) : m_caster(caster), m_target(target), m_magic(magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The player-damage sprite object.
    static constexpr int kDamageSprite = 499;
    // The result the death check hears for a boss that survived.
    static constexpr int kBossSurvived = 10;

private:
    enum Resume : int {
        kBegin = 0,
        kChecked,
        kVoltShown,
        kShown,
        kNormal,
        kDisplayed,
        kBossSaid,
        kDeathChecked,
        kPrized,
        kLifted,
        kEnd,
    };
    bool Finish(int hit);
    bool AfterDeathCheck(QXFramework::Behaviour& self);

    int m_caster;
    int m_target;
    int m_magic;
    int m_result = 0;
    int m_savedBattle = 0;
    int m_frames = 0;
    unsigned m_bossesBefore = 0;
};

} // namespace GameWork
