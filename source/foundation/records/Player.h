#pragma once

#include "foundation/records/PlayerParam.h"
#include "foundation/save/Serializer.h"

namespace GameWork {

// One participant of a board game; all its data sits in m_param.
class Player : public Utility::Serializer {
public:
    Player() = default;
    // A new game's player of the given job (0-7) at the game level (0-2).
    Player(int job, int level);

    // Copies a PlayerParam into this player.
    void AssignParam(const PlayerParam& param) { m_param = param; }

    PlayerParam m_param;

protected:
    void Register() override;
};

} // namespace GameWork
