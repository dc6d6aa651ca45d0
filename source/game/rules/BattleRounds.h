// The fighters of the board's multi-fight battles: the event battle among the players an event
// flagged, and the final free-for-all among the surviving players. Each round puts one player p
// first; the rounds go on while two or more fighters are left.
#pragma once

#include <array>
#include <climits>
#include <cstdint>

namespace Game {

struct RoundEntry {
    std::array<std::int32_t, 5> fighters{-1, -1, -1, -1, -1};
    int count = 0;
    void Add(int fighter) {
        if (count < int(fighters.size())) fighters[std::size_t(count++)] = fighter;
    }
};

// The flag of a player entered in the pending event battle.
constexpr unsigned kEventBattleFlag = 0x80;
// The event battle's monster: enemy record 55 (fighter 59) while its hp is not 0.
constexpr int kEventBattleMonsterRecord = 55;

// Player p's round of the event battle: p when flagged, the monster while it lives, then every
// other flagged player in index order.
RoundEntry EventBattleRound(int p);
bool InEventBattle(int p);
// Player p's round of the free-for-all: p when eligible (alive, status 0 clear, and not escaped),
// then every other eligible player in index order.
RoundEntry FreeForAllRound(int p);
bool InFreeForAll(int p);

// Ends the rounds when fights stop thinning the field out: a round whose field is no smaller than
// the one before counts; after `limit` such rounds in a row, Next answers false.
class RoundGuard {
public:
    bool Next(int count, int limit) {
        m_stale = count < m_last ? 0 : m_stale + 1;
        m_last = count;
        return m_stale <= limit;
    }

private:
    int m_last = INT_MAX;
    int m_stale = 0;
};

} // namespace Game
