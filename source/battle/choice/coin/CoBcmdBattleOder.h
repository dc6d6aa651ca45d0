// The toss for the first move, run once per battle before the first exchange: tutorial, the online
// barrier, the coins fall, slot 0's controller picks one, the faces show, the status windows make
// room and the coins slide aside while the command plates of the first exchange spin in. Side 0
// acts first exactly when it picked the attack coin.
//
// A test that scripts the first move (Battle::Makers::firstMove not negative) gets that side as the
// acting side and the plates, without coins.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <memory>

namespace Battle {

class CoBcmdBattleOder : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBarrier = 1, kMarks, kEntered, kSelected, kSlowed, kWindowMoved, kCamera, kMoved };

    bool Start(const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next, QXFramework::Behaviour& self);

    std::uint8_t m_seeThrough = 0;
};

} // namespace Battle
