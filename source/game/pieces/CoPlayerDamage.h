// The board's damage scene: a flash, the hit effect on the target, the piece's hurt animation and
// the damage number, then the damage itself (Game::DamageValue) and the death check.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoPlayerDamage : public QXFramework::Behaviour::Co {
public:
    // Mode 0 plays the whole scene; any other mode only applies the damage, and mode 1 also sets
    // Game::DamageValue to -1 afterwards.
    static constexpr int kFullScene = 0;
    static constexpr int kClearDamage = 1;
    // The largest damage the number shows.
    static constexpr int kShownDamageLimit = 9999;

    CoPlayerDamage(int target, int attacker, int mode) : target(target), attacker(attacker), mode(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int target;
    int attacker;
    int mode;
    // The result of the damage, handed to the death check.
    int damageResult = 0;

private:
    enum Resume : int { kBegin = 0, kHit, kHurt, kDamage, kDeathCheck };
    std::size_t m_effectList = 0;
};

} // namespace Game
