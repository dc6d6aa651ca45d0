// The goal of the current area as the turn menu's Target command shows it: before the area's boss
// event a general message; once it has begun, the square of the goal (on the board or in one of the
// area's dungeons, by the map the view shows and the progress of the event) and its message. The
// goals that move (the area boss of area 4, the hell gate) and the traitor of the last area are read
// from the game record at each call.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <optional>

namespace Game {

struct AreaGoal {
    int map = 0;
    int x = 0;
    int y = 0;
    TextID text = 0;
};

constexpr int kAreaGoalAreas = 11;
constexpr int kAreaGoalEntries = 5;
constexpr int kAreaGoalMaps = 34;

// By area x 5 + entry; {map, x, y, text}. The all-zero entries have no goal. Entries 4.1 and 10.0
// move with the game (the area boss, the hell gate): the squares here stay 0.
extern const std::array<AreaGoal, kAreaGoalAreas * kAreaGoalEntries> AreaGoalTable;
// By area and map: the goal entry of the area's dungeon maps, 0 for any other map.
extern const std::array<std::array<int, kAreaGoalMaps>, kAreaGoalAreas> AreaMapGoalIndex;

// The general message before the boss event of area story.
TextID GeneralGoalText(int story);

// What the Target command shows for the acting player while the map loadedMap is shown.
struct AreaGoalChoice {
    // None: only the general message (before the boss event, or where the area has no goal).
    std::optional<AreaGoal> goal;
    TextID generalText = 0;
    // The player whose name the goal's text quotes.
    int namePlayer = 0;
};
AreaGoalChoice ChooseAreaGoal(int acting, int loadedMap);

} // namespace Game
