/*
 * Answers the achievement rules from live state: each call reads the player records or asks the
 * matching singleton again, and nothing is cached here. Callers walk indices from 0 up to the
 * player count and get a detached copy of each player.
 */
#include "game/mode/BoardAchievementPlayers.h"

#include "foundation/records/WorldRecord.h"
#include "net/QXMatching.h"

namespace Game {

namespace BoardAchievementPlayersLocal {

constexpr int kAutomaticStatus = 28;
constexpr int kStandsForStatus = 29;

} // namespace BoardAchievementPlayersLocal

int BoardAchievementPlayers::PlayerCount() const {
    return GameWork::GetPlayerCount();
}

AchievementPlayers::PlayerView BoardAchievementPlayers::GetPlayer(int index) const {
    // An index outside the current player count gives a default view instead of touching the
    // records; with 2 players, index 2 already does.
    if (index < 0 || index >= PlayerCount()) return {};
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(index);
    PlayerView view;
    view.com = static_cast<int32_t>(player.com);
    view.status28 = player.p.status[BoardAchievementPlayersLocal::kAutomaticStatus];
    view.status29 = player.p.status[BoardAchievementPlayersLocal::kStandsForStatus];
    view.netPlayerId = player.netPlayerId;
    view.flg = player.flg;
    view.defeatFlag = player.defeatFlag;
    return view;
}

bool BoardAchievementPlayers::IsInGroup() const {
    return net::QXMatchingInstance().IsInGroup();
}

bool BoardAchievementPlayers::IsSelf(uint64_t accountId) const {
    return net::QXMatchingInstance().IsSelf(accountId);
}

} // namespace Game
