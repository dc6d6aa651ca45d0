// The set-up of a player's turn, run by the turn cycle before any turn check: every player's
// parameters and ranking are recomputed and its statuses and flags normalised, the acting player's
// last-place counter and devil's gauge move on, each devil gets its chance to die, and at the
// story's hell stage the players due to enter hell do so.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class CoInitTurn : public QXFramework::Behaviour::Co {
public:
    // The acting fighter's records (no PlayerParam for an enemy fighter). Only the player record is
    // kept: a player's own Param is reached through it, and an enemy's turn has nothing of its own
    // to set up here.
    static std::shared_ptr<CoInitTurn> Create(GameWork::Param* fighter, GameWork::PlayerParam* player);
    CoInitTurn(GameWork::Param* fighter, GameWork::PlayerParam* player);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step { kStart = 0, kDevilDeath, kStory, kHellIn, kHellEvent, kHellNext };

    void Prepare(QXFramework::Behaviour& self);

    GameWork::PlayerParam* m_player;
    int m_players = 0;
    int m_index = 0;
};

} // namespace Game
