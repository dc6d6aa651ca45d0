// The check after a fighter took damage on the board: the damage shown, then the fighter's death
// (a monster's piece goes, a player gets the death scene and a devil leaves the role) or the revival
// by a carried revival item. Leaves Game::DeathCheckResult for its caller.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoPlChkDeath : public QXFramework::Behaviour::Co {
public:
    // The damage results of Game::DamageFighter this check tells apart.
    static constexpr int kAlive = 0;
    static constexpr int kDead = 1;
    static constexpr int kRevived = 2;
    static constexpr int kResurrected = 3;
    static constexpr int kResurrectorBroke = 4;

    CoPlChkDeath(int target, int damageResult);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The target's record (null for a number that names no fighter).
    GameWork::Param* param;
    int target;
    int damageResult;

private:
    enum Resume : int {
        kBegin = 0,
        kByResult,
        kEnemyDead,
        kDeathScene,
        kDevilDeath,
        kRevivalScene,
        kRevivalShown,
        kResurrectorGone
    };
    bool ByResult(QXFramework::Behaviour& self);
    bool Finish(int result);
};

} // namespace Game
