// What the achievement rules read of the running game: its players from the game record and the
// online group of the matching layer, so that an achievement for a player is granted only to a
// human player, and online only on the machine that plays it.
#pragma once

#include "foundation/save/AchievementPlayers.h"

namespace Game {

class BoardAchievementPlayers : public AchievementPlayers {
public:
    int PlayerCount() const override;
    PlayerView GetPlayer(int index) const override;
    bool IsInGroup() const override;
    bool IsSelf(uint64_t accountId) const override;
};

} // namespace Game
