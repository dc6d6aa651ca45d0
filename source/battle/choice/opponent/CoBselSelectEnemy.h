// The choice of the opponent: with one candidate it is taken (online, after a barrier that keeps the
// machines together); with more the attacker chooses (CoSelectEnmy). Then the choice is cleared away
// and the two fighters clash, with game-flag bit 0x20 cleared, and the chosen opponent's position in
// the participant list is left in Battle::ChosenOpponent.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"

#include <optional>

namespace Battle {

class CoBselSelectEnemy : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_chosen = 0;
    // Bit 0x20 is cleared from the clearing to the end of the clash, and restored also when the
    // choice goes before its end.
    std::optional<Game::ClearsFlag20> m_flag20;
};

} // namespace Battle
