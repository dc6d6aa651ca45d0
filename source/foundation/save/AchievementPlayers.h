#pragma once

#include <cstdint>

// What the achievement rules read of the game record and of the matching layer. The game installs
// its own when the game record exists; without one there are no players and no online group.
class AchievementPlayers {
public:
    struct PlayerView {
        int32_t com = 0;          // non-zero: computer-controlled
        int32_t status28 = 0;     // status entry 28
        int32_t status29 = -1;    // status entry 29: the player this one stands for, negative for nobody
        uint64_t netPlayerId = 0; // the account that plays this player online
        uint32_t flg = 0;         // bit 0x4: the devil
        uint8_t defeatFlag = 0;   // set when the last fight defeated this player
    };

    virtual ~AchievementPlayers() = default;
    virtual int PlayerCount() const { return 0; }
    virtual PlayerView GetPlayer(int index) const { return {}; }
    virtual bool IsInGroup() const { return false; }
    virtual bool IsSelf(uint64_t accountId) const { return false; }

    // The installed view (never null); null puts the empty one back.
    static const AchievementPlayers& Get();
    static void Set(const AchievementPlayers* players);
};
