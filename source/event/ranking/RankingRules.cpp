/*
 * Turns net worths, weekly history and player records into the numbers the ranking screen shows:
 * places, graph coordinates, titles, category tables and piece motion. These functions keep no
 * state of their own; the caller owns the history, which PrepareHistory and RecordAndMeasure
 * change in place. PrepareHistory must run first, since it picks the column for this week and
 * makes room for it. SortOrders then compares the totals with the column before that one, while
 * RecordAndMeasure fills the column and returns the scale that the graph functions need.
 */
#include "event/ranking/RankingRules.h"

#include "foundation/records/Player.h"
#include "foundation/records/VILLAGE.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Event::Ranking {

namespace RankingRulesLocal {

// Two clamped values differ by at most 1999999998, which still fits a 32-bit int, so
// RecordAndMeasure can subtract them directly.
constexpr std::int64_t kWorthLimit = 999999999;

// Character colours by type (R, G, B); type 8 reads the row after the eighth character.
constexpr std::array<Colour, 9> kColours{{
    {231, 175, 0},
    {231, 95, 167},
    {199, 87, 215},
    {71, 215, 23},
    {231, 119, 31},
    {39, 111, 223},
    {103, 199, 207},
    {215, 175, 111},
    {37, 0, 21},
}};

// Settled piece animation by character type (rows) and place (columns, first to fourth).
constexpr std::array<std::array<int, kSlots>, 9> kSettledAnime{{
    {15, 1, 17, 11},
    {15, 1, 20, 18},
    {15, 1, 20, 17},
    {15, 1, 11, 17},
    {15, 1, 20, 11},
    {15, 1, 17, 10},
    {15, 1, 17, 20},
    {15, 1, 12, 13},
    {15, 17, 17, 17},
}};

// Index of `player` in an order.
int PlaceIn(const std::array<int, kSlots>& order, int player) {
    for (int k = 0; k < kSlots; ++k) {
        if (order[k] == player) return k;
    }
    // Reached only when the order lacks the player; SortOrders merely swaps entries of 0 to 3, so
    // its lookups always succeed.
    return player;
}

// One title distinction: each slot's value and whether any slot had an entry that counts.
struct Distinction {
    std::array<std::int64_t, kSlots> value{};
    bool counted = false;

    // Ties share the distinction: with values 3, 3, 1, 0 both slot 0 and slot 1 win. Without the
    // `counted` test, four zeros would make everyone a winner.
    bool Won(int a) const {
        if (!counted) return false;
        return std::all_of(value.begin(), value.end(), [&](std::int64_t v) { return value[a] >= v; });
    }
};

} // namespace RankingRulesLocal

int ClampWorth(std::int64_t value) {
    return static_cast<int>(std::clamp(value, -RankingRulesLocal::kWorthLimit, RankingRulesLocal::kWorthLimit));
}

// Week 2 clears the rows and returns 1, so column 0 stays 0 and the first line starts from zero.
// Week 25 returns 24 without a shift; from week 26 on, each call drops the oldest column, so call
// this once per ranking.
int PrepareHistory(History& history, int week) {
    const int completed = week - 1;
    if (completed <= 1) {
        for (auto& row : history)
            std::fill(std::begin(row), std::end(row), 0);
        return std::max(completed, 0);
    }
    if (completed <= kMaxPoints) return completed;
    // The last read is column 24, the end of the row. That column keeps its old value until
    // RecordAndMeasure overwrites it.
    for (auto& row : history) {
        for (int i = 0; i < kMaxPoints; ++i)
            row[i] = ClampWorth(row[i + 1]);
    }
    return kMaxPoints;
}

bool Orders::AnyMoved(int playerCount) const {
    for (int p = 0; p < playerCount && p < kSlots; ++p) {
        if (Moved(p)) return true;
    }
    return false;
}

// Totals 100, 300, 200 give the order 1, 2, 0 and the places 2, 0, 1. Equal values are not swapped
// with each other, but a swap with a third player can reverse them: 1, 1, 2 gives 2, 1, 0. A
// stable sort would therefore give different places.
Orders SortOrders(const std::array<int, kSlots>& totals, const History& history, int count, int playerCount) {
    const int n = std::clamp(playerCount, 0, kSlots);
    Orders orders;
    std::array<int, kSlots> now{};
    std::array<int, kSlots> before{};
    for (int p = 0; p < n; ++p) {
        now[p] = ClampWorth(totals[p]);
        // Before any week is recorded there is no earlier value; the previous order stays the player order.
        before[p] = count > 0 ? history[p][count - 1] : 0;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (now[i] < now[j]) {
                std::swap(now[i], now[j]);
                std::swap(orders.current[i], orders.current[j]);
            }
            if (count > 1 && before[i] < before[j]) {
                std::swap(before[i], before[j]);
                std::swap(orders.previous[i], orders.previous[j]);
            }
        }
    }
    // Inverts the orders, from place-to-player into player-to-place. Slots past the player count
    // keep their own index in both, so they never count as moved.
    for (int p = 0; p < n; ++p) {
        orders.previousPlace[p] = RankingRulesLocal::PlaceIn(orders.previous, p);
        orders.currentPlace[p] = RankingRulesLocal::PlaceIn(orders.current, p);
    }
    return orders;
}

GraphScale RecordAndMeasure(History& history, const std::array<int, kSlots>& totals, int count,
                            int playerCount) {
    const int n = std::clamp(playerCount, 0, kSlots);
    const int c = std::clamp(count, 0, kMaxPoints);
    // The maximum starts at 1, so the graph reaches at least up to 1 even when everyone is in
    // debt.
    GraphScale scale{INT_MAX, 1, 1};
    for (int p = 0; p < n; ++p) {
        history[p][c] = ClampWorth(totals[p]);
        for (int i = 0; i <= c; ++i) {
            scale.minimum = std::min(scale.minimum, history[p][i]);
            scale.maximum = std::max(scale.maximum, history[p][i]);
        }
    }
    // With no players the minimum would still be INT_MAX and the range negative, so this has to
    // come before the subtraction.
    if (n == 0) scale.minimum = 0;
    scale.range = scale.maximum - scale.minimum;
    // Happens when every value is the same positive number: all 500 gives minimum 499 and range 1,
    // which keeps ScaledHeight from dividing by zero.
    if (scale.range == 0) {
        scale.range = 1;
        scale.minimum -= 1;
    }
    return scale;
}

// Multiplying before dividing makes the last point land exactly on the right edge: with 4 points,
// k = 1 gives 47 and k = 4 gives 190.
int PointX(int k, int count) {
    return count > 0 ? k * kGraphWidth / count : 0;
}

namespace RankingRulesLocal {
// (v - minimum) * 136 / range, both divided by 1000 first on a wide graph.
std::int64_t ScaledHeight(int value, const GraphScale& scale) {
    std::int64_t offset = static_cast<std::int64_t>(value) - scale.minimum;
    std::int64_t range = scale.range;
    // The reduced range is at least 10000, so it cannot become zero. With minimum 0 and range
    // 20000000, the value 5000000 becomes 5000 * 136 / 20000 = 34.
    if (range > 9999999) {
        offset /= 1000;
        range /= 1000;
    }
    return offset * kGraphHeight / range;
}
} // namespace RankingRulesLocal

// The minimum lands 51 units below `top` and the maximum 85 above it. DrawGraph subtracts its
// kGraphBase to cancel the 51, so the two must change together.
int GraphY(int value, const GraphScale& scale, int top) {
    return static_cast<int>(top + 51 - RankingRulesLocal::ScaledHeight(value, scale));
}

// Runs from 459 at the minimum to 51 at the maximum, three pixels for each graph unit, to match
// the lines drawn by GraphY.
int MarkY(int value, const GraphScale& scale) {
    return static_cast<int>(459 - 3 * RankingRulesLocal::ScaledHeight(value, scale));
}

std::vector<GraphSegment> GraphSegments(const History& history, const Orders& orders, const GraphScale& scale,
                                        int count, int playerCount, int left, int top) {
    const int n = std::clamp(playerCount, 0, kSlots);
    const int c = std::clamp(count, 0, kMaxPoints);
    std::vector<GraphSegment> segments;
    // Within a week the leader comes first; DrawGraph registers lines in this order and later ones
    // are drawn further back, so the leader's line stays in front. A count of 0 gives no segments.
    for (int k = 1; k <= c; ++k) {
        for (int place = 0; place < n; ++place) {
            const int p = orders.current[place];
            segments.push_back({place, left + PointX(k - 1, c), GraphY(history[p][k - 1], scale, top),
                                left + PointX(k, c), GraphY(history[p][k], scale, top)});
        }
    }
    return segments;
}

int CalcTitle(int a, const std::vector<GameWork::Player>& players, const GameWork::VILLAGE* villages,
              int villageCount) {
    const int n = std::min(static_cast<int>(players.size()), kSlots);
    if (a < 0 || a >= n) return 0;
    RankingRulesLocal::Distinction land, treasure, players_beaten, monsters, bounties;
    for (int v = 0; v < villageCount; ++v) {
        const unsigned int owner = villages[v].owner;
        // The unsigned comparison also rejects a negative owner, so only villages held by a
        // current player count.
        if (owner < static_cast<unsigned int>(n)) {
            ++land.value[owner];
            land.counted = true;
        }
    }
    for (int p = 0; p < n; ++p) {
        const GameWork::PlayerParam& param = players[p].m_param;
        for (unsigned int slot : param.trs) {
            // Only the part above 128 is added: 130 adds 2, while 128 or less adds nothing.
            if (slot > 128) {
                treasure.value[p] += slot - 128;
                treasure.counted = true;
            }
        }
        for (int q = 0; q < kSlots; ++q) {
            if (q == p || param.mas_p[q] == 0) continue;
            players_beaten.value[p] += param.mas_p[q];
            players_beaten.counted = true;
        }
        for (unsigned int m : param.mas_m) {
            monsters.value[p] += m;
            monsters.counted = monsters.counted || m != 0;
        }
        for (unsigned int s : param.ass) {
            bounties.value[p] += s;
            bounties.counted = bounties.counted || s != 0;
        }
    }
    int bits = 0;
    if (land.Won(a)) bits |= 1;
    if (treasure.Won(a)) bits |= 2;
    if (players_beaten.Won(a)) bits |= 4;
    if (monsters.Won(a)) bits |= 8;
    if (bounties.Won(a)) bits |= 16;
    const unsigned int lv = players[a].m_param.p.lv;
    // A level 1 player gets neither bit 32 nor title 64. Title 64 is returned only when no bit is
    // set, so results stay within 0 to 64; the most villages and monsters alone give 1 + 8 = 9.
    if (lv >= 2) {
        const bool highest = std::all_of(players.begin(), players.begin() + n,
                                         [lv](const GameWork::Player& p) { return lv >= p.m_param.p.lv; });
        if (highest) bits |= 32;
        if (bits == 0) return 64;
    }
    return bits;
}

CategoryValues CategoryValuesOf(const std::vector<GameWork::Player>& players) {
    CategoryValues values{};
    const int n = std::min(static_cast<int>(players.size()), kSlots);
    for (int p = 0; p < n; ++p) {
        const GameWork::PlayerParam& param = players[p].m_param;
        values[0][p] = param.p.atk;
        values[1][p] = param.p.def;
        values[2][p] = param.p.mgc;
        values[3][p] = param.p.spd;
        values[4][p] = param.phy;
    }
    return values;
}

// Only player numbers move; values are looked up through them. Swapping neighbours on strictly
// greater keeps ties in player order: 5, 7, 7 gives 1, 2, 0.
CategoryTable RankCategories(const CategoryValues& values, int playerCount) {
    const int n = std::clamp(playerCount, 0, kSlots);
    CategoryTable table{};
    for (auto& column : table)
        column = {0, 1, 2, 3};
    for (int pass = 0; pass < n - 1; ++pass) {
        for (int c = 0; c < n - 1; ++c) {
            for (int k = 0; k < kCategories; ++k) {
                auto& column = table[k];
                if (values[k][column[c + 1]] > values[k][column[c]]) std::swap(column[c], column[c + 1]);
            }
        }
    }
    return table;
}

// The table must be sorted from these same values, as only neighbours are compared. Sorted values
// 9, 7, 7, 4 give 1, 2, 2, 3; slots past the player count stay 0.
std::array<int, kSlots> CategoryPlaces(const CategoryValues& values, const CategoryTable& table, int category,
                                       int playerCount) {
    const int n = std::clamp(playerCount, 0, kSlots);
    std::array<int, kSlots> places{};
    int place = 1;
    for (int k = 0; k < n; ++k) {
        if (k > 0 && values[category][table[category][k]] != values[category][table[category][k - 1]])
            ++place;
        places[k] = place;
    }
    return places;
}

Colour CharacterColour(unsigned int type) {
    return RankingRulesLocal::kColours[std::min<std::size_t>(type, RankingRulesLocal::kColours.size() - 1)];
}

// A type past the last row uses that row, and a place outside 0 to 3 uses the nearest column.
int SettledPieceAnime(unsigned int type, int place) {
    const auto& row = RankingRulesLocal::kSettledAnime[std::min<std::size_t>(type, RankingRulesLocal::kSettledAnime.size() - 1)];
    return row[std::clamp(place, 0, kSlots - 1)];
}

// Both values accumulate, so each frame must be applied once and in order. Starting from 0, the
// scale peaks at 5760 and settles at 4096 on frame 29.
void BounceStep(int f, int& scale, int& bounce) {
    if (f < 15)
        scale += 384;
    else if (f >= 24 && f <= 28)
        scale -= 256;
    else if (f == 29)
        scale -= 384;

    // Steps above 512 are held at 384 so the rise and fall stay gentle.
    const auto step = [](int s) { return s > 512 ? 384 : s; };
    // From 0 the bounce climbs to 6783 at frame 24, drops to 4225 at 37, rises to 4705 at 41 and
    // returns to 4225 at 45.
    if (f < 14)
        bounce += 384;
    else if (f <= 24)
        bounce += step(1 << (24 - f));
    else if (f <= 37)
        bounce -= step(1 << (f - 24));
    else if (f <= 41)
        bounce += step(1 << (46 - f));
    else if (f <= 45)
        bounce -= step(1 << (f - 37));
}

// At bounce 4096 places 0 to 3 stand at -71, -23, 25 and 73; the last place never moves.
int BouncedPieceY(int bounce, int place) {
    return 73 - bounce * (3 - place) * 48 / 4096;
}

// A zero length goes straight to the end, which also avoids the division. From 100 to 40, 5 of 20
// frames gives 100 - 60 * 5 / 20 = 85.
int MovedTo(int start, int end, int elapsed, int length) {
    if (length <= 0 || elapsed >= length) return end;
    return start - (start - end) * elapsed / length;
}

} // namespace Event::Ranking
