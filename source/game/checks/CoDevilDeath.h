// The devil's death on the board: the devil player who died leaves the role and its piece shows
// the player's own character again.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoDevilDeath : public QXFramework::Behaviour::Co {
public:
    explicit CoDevilDeath(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;

private:
    enum Resume : int { kBegin = 0, kReturned, kShown };
};

} // namespace Game
