// The arithmetic of the ranking screen: the net-worth history, the places before and after the
// week, the graph's scale, the titles and the final ranking's fighting categories. Nothing here
// draws; the ranking event calls these and shows the results.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace GameWork {
class Player;
class VILLAGE;
} // namespace GameWork

namespace Event::Ranking {

inline constexpr int kSlots = 4;
inline constexpr int kHistoryColumns = 25;
// Weekly points the graph keeps; older ones fall off the left end.
inline constexpr int kMaxPoints = kHistoryColumns - 1;
inline constexpr int kGraphWidth = 190;
inline constexpr int kGraphHeight = 136;
inline constexpr int kTitleCount = 65;

using History = int[kSlots][kHistoryColumns];

// A net worth within -999999999 to 999999999.
int ClampWorth(std::int64_t value);

// Readies the history for the ranking of week `week` (the week just begun) and returns the count
// of recorded points C. The first ranking of a game clears the history; past 24 points every row
// moves one column left. A ranking before any week has ended (week <= 1) is treated as the first.
int PrepareHistory(History& history, int week);

// Places by net worth now and by last week's recorded value, best first.
struct Orders {
    std::array<int, kSlots> current{0, 1, 2, 3};
    std::array<int, kSlots> previous{0, 1, 2, 3};
    std::array<int, kSlots> currentPlace{0, 1, 2, 3};
    std::array<int, kSlots> previousPlace{0, 1, 2, 3};

    bool Moved(int player) const { return currentPlace[player] != previousPlace[player]; }
    bool AnyMoved(int playerCount) const;
};
// Exchange sort over the first playerCount players; equal values are never exchanged. The previous
// order is only sorted when there is a last week to compare with (count > 1).
Orders SortOrders(const std::array<int, kSlots>& totals, const History& history, int count, int playerCount);

struct GraphScale {
    int minimum = 0;
    int maximum = 1;
    int range = 1;
};
// Writes each player's clamped net worth at column `count` and measures columns 0..count of the
// players' rows. A flat graph gets range 1 with the minimum one lower.
GraphScale RecordAndMeasure(History& history, const std::array<int, kSlots>& totals, int count,
                            int playerCount);

// x of weekly point k of count points across the graph's width.
int PointX(int k, int count);
// y of value v on a graph whose top edge is at `top`.
int GraphY(int value, const GraphScale& scale, int top);
// The history page's player mark beside the graph.
int MarkY(int value, const GraphScale& scale);

// One line of the history graph: a player's net worth from point k - 1 to point k, in the colour of
// its place.
struct GraphSegment {
    int place;
    int x0, y0, x1, y1;
};
// Every segment k = 1..count for every place, best first, with the graph's left edge at `left` and
// its top at `top`.
std::vector<GraphSegment> GraphSegments(const History& history, const Orders& orders, const GraphScale& scale,
                                        int count, int playerCount, int left, int top);
// The zero line is drawn when the graph reaches below zero.
inline bool HasZeroLine(const GraphScale& scale) {
    return scale.minimum < 0;
}

// Title number 0-64 of player a: a bit for each distinction in which the player has the most.
int CalcTitle(int a, const std::vector<GameWork::Player>& players, const GameWork::VILLAGE* villages,
              int villageCount);

// The final ranking's categories in row order: attack, defense, magic, speed, stamina.
inline constexpr int kCategories = 5;
using CategoryValues = std::array<std::array<int, kSlots>, kCategories>; // [category][player]
using CategoryTable = std::array<std::array<int, kSlots>, kCategories>;  // [category][place] = player
CategoryValues CategoryValuesOf(const std::vector<GameWork::Player>& players);
// Bubble sort per category, best first; equal values keep player order.
CategoryTable RankCategories(const CategoryValues& values, int playerCount);
// Place numbers (1 = first) down one category: equal values share a number, none is skipped.
std::array<int, kSlots> CategoryPlaces(const CategoryValues& values, const CategoryTable& table, int category,
                                       int playerCount);

struct Colour {
    int r, g, b;
};
// The line and mark colour of a character `type` (0-8).
Colour CharacterColour(unsigned int type);
// The piece animation a character plays at a place (0 = first) when the ranking has settled.
int SettledPieceAnime(unsigned int type, int place);

// One frame of the podium bounce (f = 0-45): the vertical scale accumulator S and the bounce B,
// both in 1/4096 units, advanced by frame f.
void BounceStep(int f, int& scale, int& bounce);
// Height of the piece at place k for bounce B.
int BouncedPieceY(int bounce, int place);

// A straight move: where it is after `elapsed` of `length` frames.
int MovedTo(int start, int end, int elapsed, int length);

} // namespace Event::Ranking
