/*
 * Lists who fights in a round of the two multi-fight battles. Both public round functions share
 * one template and differ only in the eligibility test they pass and in whether the monster may
 * join.
 */
#include "game/rules/BattleRounds.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"

#include <algorithm>

namespace Game {

namespace BattleRoundsLocal {

constexpr int kDeadStatus = 0;

int Players() {
    return std::min(GameWork::GetPlayerCount(), kPlayerSlots);
}

template <class Eligible> RoundEntry Round(int p, Eligible eligible, bool withMonster) {
    RoundEntry entry;
    if (eligible(p)) entry.Add(p);
    // The monster goes in straight after p: with players 0, 2 and 3 flagged and the monster alive,
    // the round of player 2 is 2, 59, 0, 3.
    if (withMonster && GameWork::GetEnemy(kEventBattleMonsterRecord).p.hp != 0)
        entry.Add(kEventBattleMonsterRecord + kFirstEnemy);
    // Skipping p here keeps it from being entered twice.
    for (int other = 0; other < Players(); ++other)
        if (other != p && eligible(other)) entry.Add(other);
    return entry;
}

} // namespace BattleRoundsLocal

bool InEventBattle(int p) {
    return (GameWork::GetPlayerParam(p).flg & kEventBattleFlag) != 0;
}

bool InFreeForAll(int p) {
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
    return player.p.status[BattleRoundsLocal::kDeadStatus] == 0 && player.escape == 0;
}

RoundEntry EventBattleRound(int p) {
    return BattleRoundsLocal::Round(p, &InEventBattle, true);
}

RoundEntry FreeForAllRound(int p) {
    return BattleRoundsLocal::Round(p, &InFreeForAll, false);
}

} // namespace Game
