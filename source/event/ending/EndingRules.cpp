/*
 * Builds per-player score tables from the game record, ranks them, and works out the award bonus
 * and the choice of lines. The scoring functions fill a fixed array of four, and RankOrder turns
 * such an array and the same player count into player indices. Nothing is kept between calls, so a
 * table shows the record as it stood when it was built and goes stale once money is paid.
 */
#include "event/ending/EndingRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

namespace Event::EndingRules {

namespace EndingRulesLocal {

constexpr int kBonusPerScoreAndWeek = 5000;
constexpr int kDeathsByMonsters = 3;

// Keeps a count fit for the four-entry arrays: 6 becomes 4, and -1 becomes 0, which makes the
// callers' loops run zero times.
int Clamp(int count) {
    return count < 0 ? 0 : (count > kMaxPlayers ? kMaxPlayers : count);
}

// Voice group 23 is the king, 15 the short game's host.
const LineSet kLinesA{
    23,
    {{{8160, 429, 1683, 1}, {-1, -1, 1701, 1}}},
    1702,
    1684,
    3,
    {{{1685, 1686, 9944, 216, 1687, 1688, 0},
      {1689, 1690, 9944, 216, 1691, 1692, 0},
      {1693, 1694, 2410, 118, 1695, 1696, 1697}}},
    {{{9127, 419, 1698, 35}, {9611, 273, 1699, 35}, {-1, -1, 1700, 4}}},
    3,
};
const LineSet kLinesB{
    15,
    {{{-1, -1, 1668, 1}, {-1, -1, 1665, 1}}},
    1666,
    1667,
    1,
    {{{1669, 1670, 1439, 90, 1671, 1672, 0},
      {1673, 1674, 1439, 90, 1675, 1676, 0},
      {1677, 1678, 418, 99, 1679, 1680, 1681}}},
    {{{-1, -1, 1682, 2}, {-1, -1, 0, 0}, {-1, -1, 0, 0}}},
    1,
};

} // namespace EndingRulesLocal

// An owner of 4 or more is dropped before it can be used as an index.
Scores CollectVillageMoney(const GameWork::WorldRecord& world) {
    Scores money{};
    for (const GameWork::VILLAGE& village : world.villages)
        if (village.owner < static_cast<unsigned>(kMaxPlayers)) money[village.owner] += village.total;
    return money;
}

Order RankOrder(const Scores& scores, int count) {
    count = EndingRulesLocal::Clamp(count);
    Order order{-1, -1, -1, -1};
    std::array<bool, kMaxPlayers> taken{};
    for (int k = 0; k < count; ++k) {
        int best = -1;
        for (int i = 0; i < count; ++i) {
            if (taken[i]) continue;
            // The first free player is taken whatever the score, so negative scores rank too and
            // best is not used as an index while it is -1. With {5, 9, 9, 2} the later 9 replaces
            // the earlier one, giving {2, 1, 0, 3}.
            if (best < 0 || scores[i] >= scores[best]) best = i;
        }
        order[k] = best;
        taken[best] = true;
    }
    return order;
}

// Bounded by count, not by four as the money is: in a three-player game a village of owner 3 is
// not counted.
Scores VillageCounts(const GameWork::WorldRecord& world, int count) {
    count = EndingRulesLocal::Clamp(count);
    Scores scores{};
    for (const GameWork::VILLAGE& village : world.villages)
        if (village.owner < static_cast<unsigned>(count)) ++scores[village.owner];
    return scores;
}

Scores RaruzezCounts(int count) {
    count = EndingRulesLocal::Clamp(count);
    Scores scores{};
    for (int p = 0; p < count; ++p)
        scores[p] = GameWork::GetPlayerParam(p).mas_m[2];
    return scores;
}

Scores DeathCounts(int count) {
    count = EndingRulesLocal::Clamp(count);
    Scores scores{};
    for (int p = 0; p < count; ++p) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        for (int m = 0; m < EndingRulesLocal::kDeathsByMonsters; ++m)
            scores[p] += player.die_m[m];
        for (int q = 0; q < count; ++q)
            scores[p] += player.die_p[q];
    }
    return scores;
}

// Widening savings first makes both additions 64-bit.
std::int64_t CrowningScore(const GameWork::PlayerParam& player) {
    return std::int64_t{player.savings} + player.p.money + player.treasure;
}

Scores CrowningScores(int count) {
    count = EndingRulesLocal::Clamp(count);
    Scores scores{};
    for (int p = 0; p < count; ++p)
        scores[p] = CrowningScore(GameWork::GetPlayerParam(p));
    return scores;
}

// A score of 3 in week 10 gives 3 x 10 x 5000 = 150000.
std::int64_t AwardBonus(std::int64_t score, int week) {
    return score * week * EndingRulesLocal::kBonusPerScoreAndWeek;
}

bool NobodyScored(const Scores& scores) {
    std::int64_t sum = 0;
    for (std::int64_t s : scores)
        sum += s;
    return sum < 1;
}

bool UsesLinesB(int mapSize, bool endFlag) {
    return mapSize == 2 && !endFlag;
}

const LineSet& Lines(bool linesB) {
    return linesB ? EndingRulesLocal::kLinesB : EndingRulesLocal::kLinesA;
}

} // namespace Event::EndingRules
