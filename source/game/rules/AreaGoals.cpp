/*
 * Picks the goal by turning the area, the shown map and the event's progress into an entry of a
 * flat table, then patches the entries whose square or text depends on the running game.
 * turn.story is the area and the row of both tables; AreaMapGoalIndex supplies the entry a dungeon
 * map starts from, and entry 0 is the goal on the board. The general text is filled in first, so
 * every early return still gives the caller something to show.
 */
#include "game/rules/AreaGoals.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"

namespace Game {

namespace AreaGoalsLocal {

constexpr int kFinalArea = 10;
constexpr int kBossArea = 4;
constexpr int kFinalEventStage = 10;
constexpr unsigned kLoyal = 0x100, kTraitor = 0x200;
constexpr TextID kTraitorText = 3243;
constexpr int kAreaBoss = 58;

std::array<std::array<int, kAreaGoalMaps>, kAreaGoalAreas> MakeMapIndex() {
    std::array<std::array<int, kAreaGoalMaps>, kAreaGoalAreas> index{};
    struct Span {
        int area, first, last, entry;
    };
    // Each span gives the maps first to last, both included, one entry of the area: {2, 8, 10, 2}
    // sets maps 8, 9 and 10 of area 2 to entry 2. Maps in no span keep 0.
    constexpr Span kSpans[] = {{0, 6, 6, 1},   {1, 4, 4, 1},    {2, 7, 7, 1},   {2, 8, 10, 2},
                               {3, 5, 5, 1},   {3, 11, 12, 1},  {4, 13, 15, 1}, {5, 16, 18, 1},
                               {6, 19, 20, 1}, {7, 21, 21, 1},  {7, 22, 23, 2}, {8, 24, 25, 1},
                               {9, 26, 29, 1}, {10, 30, 30, 1}, {10, 31, 33, 2}};
    for (const Span& s : kSpans)
        for (int map = s.first; map <= s.last; ++map)
            index[std::size_t(s.area)][std::size_t(map)] = s.entry;
    return index;
}

} // namespace AreaGoalsLocal

const std::array<AreaGoal, kAreaGoalAreas * kAreaGoalEntries> AreaGoalTable{{
    {},
    {6, 13, 9, 3239},
    {},
    {},
    {}, // area 0
    {0, 47, 53, 3253},
    {4, 23, 7, 3240},
    {},
    {},
    {}, // 1
    {0, 35, 73, 3255},
    {7, 29, 6, 3264},
    {10, 15, 8, 3244},
    {},
    {}, // 2
    {0, 81, 83, 3256},
    {11, 16, 7, 3245},
    {},
    {},
    {}, // 3
    {0, 54, 35, 3257},
    {15, 0, 0, 3246},
    {},
    {},
    {}, // 4
    {0, 85, 15, 3258},
    {18, 15, 8, 3247},
    {},
    {},
    {}, // 5
    {0, 10, 63, 3259},
    {20, 19, 11, 3248},
    {},
    {},
    {}, // 6
    {0, 115, 42, 3260},
    {21, 11, 5, 3265},
    {23, 17, 6, 3249},
    {},
    {}, // 7
    {0, 80, 108, 3261},
    {25, 19, 13, 3250},
    {},
    {},
    {}, // 8
    {0, 10, 103, 3262},
    {26, 19, 15, 3251},
    {27, 19, 27, 3251},
    {28, 11, 8, 3251},
    {29, 15, 9, 3251}, // 9
    {0, 0, 0, 3254},
    {30, 20, 5, 3263},
    {33, 10, 5, 3241},
    {20, 19, 11, 3242},
    {0, 10, 63, 3242}, // 10
}};

const std::array<std::array<int, kAreaGoalMaps>, kAreaGoalAreas> AreaMapGoalIndex =
    AreaGoalsLocal::MakeMapIndex();

TextID GeneralGoalText(int story) {
    return story == 0 ? 3237 : 3238;
}

AreaGoalChoice ChooseAreaGoal(int acting, int loadedMap) {
    const GameWork::TURN& turn = GameWork::World().turn;
    AreaGoalChoice choice;
    choice.generalText = GeneralGoalText(turn.story);
    // The range test on story also guards the two table lookups below.
    if (turn.event == 0 || turn.story < 0 || turn.story >= kAreaGoalAreas) return choice;
    const auto& maps = AreaMapGoalIndex[std::size_t(turn.story)];
    int entry = loadedMap >= 0 && loadedMap < kAreaGoalMaps ? maps[std::size_t(loadedMap)] : 0;
    // Each ten points of the event move a dungeon goal one entry on. In area 9 on map 27 an event
    // of 20 gives 1 + 2 = 3, the goal on map 28. Entry 0 is left alone, so the board's goal does
    // not move on.
    if (entry != 0) entry += turn.event / 10;
    if (turn.story == AreaGoalsLocal::kFinalArea && turn.event >= AreaGoalsLocal::kFinalEventStage)
        entry = loadedMap == 19 || loadedMap == 20 ? 3 : 4;
    // An event further on than the area's entries reach has no goal of its own.
    if (entry < 0 || entry >= kAreaGoalEntries) return choice;
    AreaGoal goal = AreaGoalTable[std::size_t(turn.story * kAreaGoalEntries + entry)];
    // The table supplies the map and text of this entry; only the square is taken from the boss's
    // record.
    if (turn.story == AreaGoalsLocal::kBossArea && entry == 1) {
        const GameWork::Param& boss = FighterParam(AreaGoalsLocal::kAreaBoss);
        goal.x = int(boss.cx);
        goal.y = int(boss.cy);
    }
    // Applies just below event 10, since the final stage has replaced the entry by 3 or 4. The
    // entry's text keeps it from counting as empty, even with the gate at 0, 0.
    if (turn.story == AreaGoalsLocal::kFinalArea && entry == 0) {
        goal.x = turn.hell_cx;
        goal.y = turn.hell_cy;
    }
    // Players with the 0x100 flag keep the table's text; for the others the first player in order
    // with the 0x200 flag is the one named.
    if (turn.story == AreaGoalsLocal::kFinalArea && turn.event >= AreaGoalsLocal::kFinalEventStage &&
        acting >= 0 && acting < GameWork::GetPlayerCount() &&
        (GameWork::GetPlayerParam(acting).flg & AreaGoalsLocal::kLoyal) == 0) {
        // Without a traitor the entry keeps its own text.
        for (int n = 0; n < GameWork::GetPlayerCount(); ++n)
            if (GameWork::GetPlayerParam(n).flg & AreaGoalsLocal::kTraitor) {
                goal.text = AreaGoalsLocal::kTraitorText;
                choice.namePlayer = n;
                break;
            }
    }
    // An entry without a goal (area 0 off the castle map) shows the general message.
    if (goal.map == 0 && goal.x == 0 && goal.y == 0 && goal.text == 0) return choice;
    choice.goal = goal;
    return choice;
}

} // namespace Game
