// The map validator: every square that the game's pieces fix stands on the generated board maps
// with the kind the game expects. Where the game code holds the table, the test reads it; the
// blocks for tables the code does not hold yet list their squares here.
#include "event/story/Event_15.h"
#include "game/checks/RoadBarrierTable.h"
#include "game/rules/AreaBorderTable.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/StoryBlockadeTable.h"
#include "game/story/BossSquareTable.h"
#include "game/story/CoHellIn.h"
#include "gamework/rules/CpuFarTargets.h"
#include "gamework/rules/CpuSquareTables.h"
#include "graphics/board/MapObjectTable.h"
#include "graphics/board/WarpTable.h"
#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/ResourceFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace MapConstraintTestLocal {

// The square kinds of a generated map, read from its file without the graphics kernel.
struct MapCells {
    int columns = 0, rows = 0;
    std::vector<std::uint16_t> kinds;
    int At(int x, int y) const {
        return x < 0 || y < 0 || x >= columns || y >= rows ? 0
                                                           : kinds[static_cast<std::size_t>(y * columns + x)];
    }
    bool Holds(int kind) const {
        for (std::uint16_t k : kinds)
            if (k == kind) return true;
        return false;
    }
};

MapCells ReadMap(int map) {
    char path[128];
    std::snprintf(path, sizeof path, "%s/GameData/app/Field/Map/F_%02d_MD_00.mpd", MASU_BUILD_DIR, map);
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    MapCells cells;
    const QX2D::ResourceBytes expanded = QX2D::ExpandResource(bytes.data(), bytes.size(), path);
    if (!expanded) return cells;
    const CChunk::Result chunk = CChunk::Find(expanded.data, expanded.size, "Map");
    if (!chunk.found || chunk.size < 4) return cells;
    cells.columns = chunk.data[0] | chunk.data[1] << 8;
    cells.rows = chunk.data[2] | chunk.data[3] << 8;
    for (std::size_t i = 0; i < static_cast<std::size_t>(cells.columns * cells.rows); ++i)
        cells.kinds.push_back(
            static_cast<std::uint16_t>(chunk.data[4 + i * 4 + 2] | chunk.data[4 + i * 4 + 3] << 8));
    return cells;
}

// A fixed square: on map, at (x, y), a kind from low to high.
struct Fixed {
    int map, x, y, low, high;
    std::string what;
};

using Maps = std::array<MapCells, 34>;

// What is wrong with the fixed squares on the maps, one line a square.
std::vector<std::string> FixedProblems(const Maps& maps, const std::vector<Fixed>& list) {
    std::vector<std::string> problems;
    for (const Fixed& f : list) {
        const int kind = maps[static_cast<std::size_t>(f.map)].At(f.x, f.y);
        if (kind < f.low || kind > f.high)
            problems.push_back(f.what + " on map " + std::to_string(f.map) + " at (" + std::to_string(f.x) +
                               ", " + std::to_string(f.y) + ") has kind " + std::to_string(kind));
    }
    return problems;
}

// The rows of the hell rectangles (inclusive {x0, y0, x1, y1} of the main board, among whose squares
// of kind 10-39 the hell gate is drawn) with no such square on the map.
std::vector<int> EmptyHellAreas(const MapCells& map) {
    std::vector<int> empty;
    for (std::size_t row = 0; row < Game::CoHellIn::HellAreaTable.size(); ++row) {
        const auto& r = Game::CoHellIn::HellAreaTable[row];
        bool found = false;
        for (int x = r[0]; x <= r[2] && !found; ++x)
            for (int y = r[1]; y <= r[3] && !found; ++y)
                found = map.At(x, y) >= 10 && map.At(x, y) <= 39;
        if (!found) empty.push_back(static_cast<int>(row));
    }
    return empty;
}

// The barriers whose pole is not the blockade that the board places for that area on that map.
std::vector<std::string> BarrierProblems(const std::vector<Game::StoryBlockade>& blockades) {
    std::vector<std::string> problems;
    for (const Game::RoadBarrier& b : Game::RoadBarrierTable) {
        int pole = 0;
        bool found = false;
        for (const Game::StoryBlockade& s : blockades) {
            if (s.map != b.map || s.story != b.area) continue;
            if (s.x == b.column && s.y == b.row && s.kind == 0) {
                found = pole == b.pole;
                break;
            }
            ++pole;
        }
        if (!found)
            problems.push_back("barrier (" + std::to_string(b.column) + ", " + std::to_string(b.row) + ") of area " +
                               std::to_string(b.area) + " is not pole " + std::to_string(b.pole) +
                               " on map " + std::to_string(b.map));
    }
    // The first road's scene on map 4 lifts the first blockade placed there in area 1.
    bool firstRoad = false;
    for (const Game::StoryBlockade& s : blockades)
        firstRoad = firstRoad || (s.map == 4 && s.story == 1);
    if (!firstRoad) problems.push_back("no blockade of area 1 on map 4 for the first road to lift");
    return problems;
}

class MapConstraintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int map = 0; map < 34; ++map) {
            s_maps[static_cast<std::size_t>(map)] = ReadMap(map);
            ASSERT_GT(s_maps[static_cast<std::size_t>(map)].kinds.size(), 0u) << "map " << map;
        }
    }
    static const MapCells& Map(int map) { return s_maps[static_cast<std::size_t>(map)]; }

    static void Expect(const std::vector<Fixed>& list) {
        for (const std::string& problem : FixedProblems(s_maps, list))
            ADD_FAILURE() << problem;
    }

    static inline std::array<MapCells, 34> s_maps;
};

constexpr int kRoad = 1, kLastRoad = 6, kSquare = 10, kLastStop = 179;

TEST_F(MapConstraintTest, WarpsBordersGatesAndBlockades) {
    std::vector<Fixed> list;
    // Warps: every landing is a square one may stand on.
    for (std::size_t i = 0; i < QX2D::kWarpTable.size(); ++i) {
        const QX2D::WarpRow& w = QX2D::kWarpTable[i];
        if (w.x != 0)
            list.push_back(
                {w.map, w.x, w.y, kSquare, kLastStop, "landing of warp " + std::to_string(180 + i)});
    }
    // Area borders: road cells of the main board.
    for (const Game::AreaBorder& b : Game::AreaBorderTable)
        list.push_back(
            {0, b.x, b.y, kRoad, kLastRoad, "border " + std::to_string(b.a) + "-" + std::to_string(b.b)});
    // Story blockades: a barrier on a road of the main board, elsewhere on a square.
    for (const Game::StoryBlockade& b : Game::StoryBlockadeTable) {
        const bool road = b.map == 0 && b.kind == 0;
        list.push_back(
            {b.map, b.x, b.y, road ? kRoad : kSquare, road ? kLastRoad : kLastStop, "story blockade"});
    }
    // The story gates of the main board, closed.
    list.push_back({0, 54, 35, 13, 13, "story gate (54, 35)"});
    list.push_back({0, 80, 108, 13, 13, "story gate (80, 108)"});
    list.push_back({0, 10, 63, 10, 10, "story gate (10, 63)"});
    Expect(list);
}

TEST_F(MapConstraintTest, VillagesThePlaceListTheCastleAndTheAreas) {
    std::vector<Fixed> list{{0, GameWork::CpuFarCastle.x, GameWork::CpuFarCastle.y, 50, 50, "castle"}};
    std::vector<std::pair<int, int>> places;
    for (const QX2D::MapObjectEntry& e : QX2D::MapObjectTable(0))
        if (e.kind == 1) places.emplace_back(e.x, e.y);
    ASSERT_EQ(places.size(), Game::VillageDefaults.size());
    for (std::size_t i = 0; i < Game::VillageDefaults.size(); ++i) {
        const Game::VillageDefault& v = Game::VillageDefaults[i];
        const int kind = static_cast<int>(120 + i);
        list.push_back({0, v.column, v.row, kind, kind, "village " + std::to_string(i)});
        EXPECT_EQ(places[i], std::make_pair(v.column, v.row)) << "place list entry " << i;
        // The village lies in a region of its own area, which the landing check scans.
        int area = -1;
        for (const Game::AreaRect& r : Game::AreaRectTable)
            if (area < 0 && v.column >= r.column1 && v.column <= r.column2 && v.row >= r.row1 &&
                v.row <= r.row2)
                area = r.area;
        EXPECT_EQ(area, Game::VillageArea(static_cast<int>(i))) << "village " << i;
    }
    Expect(list);
}

// The computer players' far targets by continent 0-8 ({-1, -1}: none), and the square kind of
// continent 0's (the church of continent c is kind 99 + c).
struct AreaTargets {
    const char* what;
    int base;
    const GameWork::CpuFarRow& squares;
};
const AreaTargets kFarTargets[] = {
    {"inn", 90, GameWork::CpuFarInns},
    {"bank", 110, GameWork::CpuFarBanks},
    {"church", 99, GameWork::CpuFarChurches},
    {"arms shop", 60, GameWork::CpuFarArmsShops},
    {"magic shop", 80, GameWork::CpuFarMagicShops},
    {"item shop", 70, GameWork::CpuFarItemShops},
};
// The Store Warp's shops {map, x, y, area} beyond the arms, item and magic shops above.
constexpr std::array<std::array<int, 4>, 2> kStoreWarpShops{{{0, 20, 78, 5}, {4, 21, 20, 1}}};

TEST_F(MapConstraintTest, ShopsInnsBanksAndChurches) {
    std::vector<Fixed> list;
    for (const AreaTargets& t : kFarTargets)
        for (int area = 0; area < 9; ++area) {
            const GameWork::CpuSquare at = t.squares[static_cast<std::size_t>(area)];
            if (at.x < 0) continue;
            list.push_back({0, at.x, at.y, t.base + area, t.base + area,
                            std::string(t.what) + " " + std::to_string(area)});
        }
    for (const auto& s : kStoreWarpShops)
        list.push_back({s[0], s[1], s[2], 60, 89, "shop of the Store Warp"});
    Expect(list);
}

TEST_F(MapConstraintTest, ChestsTourSquaresExitsAndStoryDestinations) {
    std::vector<Fixed> list;
    // The special boxes (the computer players' chests).
    for (const GameWork::CpuChestRow& c : GameWork::CpuChestTable)
        list.push_back({c.area, c.x, c.y, 44, 44, "special box"});
    // The tour of the first area on map 6: an item box, a magic box, an event square, the lair.
    list.push_back({6, 13, 29, 40, 40, "tour item box"});
    list.push_back({6, 13, 26, 41, 41, "tour magic box"});
    list.push_back({6, 13, 15, 58, 58, "tour event square"});
    list.push_back({6, 13, 9, 59, 59, "lair"});
    // Where the opening puts every piece: a square on which pieces that meet do not fight.
    list.push_back({6, 13, 32, 51, 51, "start square of the castle"});
    // The computer players' area exits {map, warp kind, x, y}: the square they head for, and the
    // warp that stands on that map.
    for (const GameWork::CpuAreaExitRow& e : GameWork::CpuAreaExitTable) {
        list.push_back({e.area, e.x, e.y, kSquare, kLastStop, "area exit"});
        EXPECT_TRUE(Map(e.area).Holds(e.kind)) << "exit warp " << e.kind << " on map " << e.area;
    }
    // The computer players' story destinations {map, kind, x, y}: a kind of -1 is the square
    // itself, another kind a warp on that map (those the story opens excepted).
    constexpr std::array<std::array<int, 4>, 48> kStory{{
        {6, 59, 13, 9},    {0, 180, 47, 53},  {4, -1, 23, 7},   {0, 225, 35, 73},  {7, 235, 29, 6},
        {8, 239, 11, 5},   {10, -1, 15, 8},   {0, 215, 81, 83}, {5, 217, 20, 14},  {12, 219, 15, 21},
        {11, -1, 16, 7},   {0, 212, 54, 35},  {13, 213, 11, 5}, {14, 214, 12, 36}, {15, -1, -1, -1},
        {0, 194, 85, 15},  {16, 196, 18, 6},  {17, 198, 9, 6},  {18, -1, 15, 8},   {0, 251, 10, 63},
        {19, 253, 20, 17}, {19, 249, 23, 5},  {20, -1, 19, 11}, {0, 184, 115, 42}, {21, 229, 11, 5},
        {22, 231, 7, 27},  {22, 233, 30, 9},  {23, -1, 17, 6},  {0, 204, 80, 108}, {24, 208, 10, 29},
        {25, -1, 19, 13},  {0, 241, 10, 103}, {26, -1, 19, 15}, {26, 243, 19, 11}, {27, -1, 19, 27},
        {27, 244, 19, 25}, {28, -1, 11, 8},   {28, 247, 11, 6}, {29, -1, 15, 9},   {0, 192, -2, -2},
        {30, 191, 20, 5},  {31, 187, 24, 5},  {32, 189, 19, 5}, {33, -1, 10, 5},   {0, 251, 10, 63},
        {19, 253, 20, 17}, {19, 249, 23, 5},  {20, -1, 19, 11},
    }};
    const std::set<int> opened{192, 204, 212, 251};
    for (const auto& s : kStory) {
        if (s[1] == -1 && s[2] >= 0)
            list.push_back({s[0], s[2], s[3], kSquare, kLastStop, "story destination"});
        if (s[1] >= 180 && !opened.count(s[1])) {
            EXPECT_TRUE(Map(s[0]).Holds(s[1])) << "story warp " << s[1] << " on map " << s[0];
        }
    }
    Expect(list);
}

TEST_F(MapConstraintTest, TheRaceAndGatheringSquaresOfTheWorldEvents) {
    // The sports day starts its shopping race at the castle and its footrace at the Arena, and both
    // races end at the castle; the castle tournament gathers its fighters on the Arena. The events
    // put the players there in area 0.
    const std::vector<Fixed> list{
        {0, 66, 60, 50, 50, "the castle: start of the shopping race and goal of both races"},
        {0, 63, 50, kSquare, kLastStop, "the Arena: start of the footrace and the tournament's gathering"},
    };
    Expect(list);
    for (const Fixed& f : list) {
        int area = -1;
        for (const Game::AreaRect& r : Game::AreaRectTable)
            if (area < 0 && f.x >= r.column1 && f.x <= r.column2 && f.y >= r.row1 && f.y <= r.row2)
                area = r.area;
        EXPECT_EQ(area, 0) << f.what;
    }
}

// The squares a new game plays on first, the castle's map (6) and area 0 of the main board in every
// season, hold every kind of square the square dispatch tells apart: the ordinary squares of the
// landing events, both damage squares, every box, the castle, the empty square, both casinos, the
// lair, a shop of every class, a village and a warp.
TEST_F(MapConstraintTest, TheFirstAreasHoldEveryKindOfSquareTheDispatchServes) {
    struct Kind {
        int low, high;
        const char* what;
    };
    const Kind kinds[] = {{10, 19, "ordinary square"}, {20, 20, "damage square 20"}, {34, 34, "damage square 34"},
                          {40, 40, "item box"},        {41, 41, "magic box"},        {42, 42, "red box"},
                          {43, 43, "money box"},       {44, 44, "special box"},      {50, 50, "castle"},
                          {51, 51, "empty square"},    {52, 52, "first casino"},     {53, 53, "second casino"},
                          {59, 59, "lair"},            {60, 68, "arms shop"},        {70, 78, "item shop"},
                          {80, 88, "magic shop"},      {90, 99, "inn"},              {100, 107, "church"},
                          {110, 118, "bank"},          {120, 173, "village"},        {180, 254, "warp"}};
    for (int season = 0; season < 4; ++season) {
        std::set<int> held(Map(6).kinds.begin(), Map(6).kinds.end());
        const MapCells& board = Map(season);
        for (int y = 0; y < board.rows; ++y)
            for (int x = 0; x < board.columns; ++x) {
                // The first row of the area table that holds the square names its area.
                for (const Game::AreaRect& r : Game::AreaRectTable) {
                    if (x < r.column1 || x > r.column2 || y < r.row1 || y > r.row2) continue;
                    if (r.area == 0) held.insert(board.At(x, y));
                    break;
                }
            }
        for (const Kind& k : kinds)
            EXPECT_NE(held.lower_bound(k.low), held.upper_bound(k.high))
                << "no " << k.what << " on map 6 or in area 0 of map " << season;
    }
}

// The story's own squares: the barriers that open on the road to the next area stand on the
// blockades the board places (pole by pole); every square a boss is put on, and the
// squares its scenes centre on, are squares; the destinations that the objective announcement
// shows are squares or gates; and each of the hell rectangles holds a square for the gate in
// every season's board.
TEST_F(MapConstraintTest, StoryBarriersBossSquaresDestinationsAndHell) {
    const std::vector<Game::StoryBlockade> blockades(Game::StoryBlockadeTable.begin(),
                                                     Game::StoryBlockadeTable.end());
    for (const std::string& problem : BarrierProblems(blockades))
        ADD_FAILURE() << problem;
    std::vector<Fixed> list;
    // As every blockade: on a road of the main board, on a square of a side map.
    for (const Game::RoadBarrier& b : Game::RoadBarrierTable)
        list.push_back({b.map, b.column, b.row, b.map == 0 ? kRoad : kSquare, b.map == 0 ? kLastRoad : kLastStop,
                        "barrier of area " + std::to_string(b.area)});
    // Where the bosses stand: the boss slot's squares by area, the area-9 floors, the two landings
    // on the main board, the square area 10's entrance shows and the villain's castle.
    std::vector<Game::BossSquare> bosses(Game::AreaBossSquareTable.begin(), Game::AreaBossSquareTable.end());
    bosses.insert(bosses.end(), Game::BubbleFloorSquareTable.begin(), Game::BubbleFloorSquareTable.end());
    bosses.insert(bosses.end(), {Game::PyramidLandingSquare, Game::BubbleLandingSquare, Game::HellViewSquare,
                                 {0, GameWork::CpuFarCastle.x, GameWork::CpuFarCastle.y}});
    for (const Game::BossSquare& b : bosses)
        list.push_back({b.map, b.column, b.row, kSquare, kLastStop, "boss square"});
    // The destinations by chapter 1-9 on the main board: a square, a gate or a warp.
    for (int chapter = 1; chapter <= 9; ++chapter) {
        const Event::Event_15::Objective* objective = Event::Event_15::ObjectiveOf(chapter);
        ASSERT_NE(objective, nullptr) << chapter;
        list.push_back({0, objective->column, objective->row, kSquare, 255,
                        "destination of chapter " + std::to_string(chapter)});
    }
    Expect(list);
    for (int season = 0; season < 4; ++season)
        for (int row : EmptyHellAreas(Map(season)))
            ADD_FAILURE() << "hell rectangle " << row << " has no square of kind 10-39 on map " << season;
}

// The checks themselves, on a small bad fixture: a square of the wrong kind, a barrier that is
// not the pole it claims, a missing blockade for the first road and a hell rectangle without a
// square are each reported.
TEST(MapValidatorChecks, ReportWhatIsWrongOnABadFixture) {
    Maps maps;
    for (MapCells& m : maps) {
        m.columns = 130;
        m.rows = 130;
        m.kinds.assign(130 * 130, 0);
    }
    MapCells& board = maps[0];
    board.kinds[static_cast<std::size_t>(10 * 130 + 5)] = 12;
    EXPECT_TRUE(FixedProblems(maps, {{0, 5, 10, 10, 179, "good"}}).empty());
    const auto wrong = FixedProblems(maps, {{0, 6, 10, 10, 179, "bad"}, {0, 5, 10, 1, 6, "road"}});
    ASSERT_EQ(wrong.size(), 2u);
    EXPECT_EQ(wrong[0], "bad on map 0 at (6, 10) has kind 0");

    // A square of kind 10-39 in every rectangle but row 4, one of kind 40 there.
    const auto& hell = Game::CoHellIn::HellAreaTable;
    for (const auto& r : hell)
        board.kinds[static_cast<std::size_t>(r[3] * 130 + r[2])] = 39;
    board.kinds[static_cast<std::size_t>(hell[4][3] * 130 + hell[4][2])] = 40;
    EXPECT_EQ(EmptyHellAreas(board), std::vector<int>{4});

    // The blockade table with area 5's poles swapped: (32, 86) is pole 1, not 2.
    std::vector<Game::StoryBlockade> blockades(Game::StoryBlockadeTable.begin(),
                                               Game::StoryBlockadeTable.end());
    EXPECT_TRUE(BarrierProblems(blockades).empty());
    for (Game::StoryBlockade& b : blockades) {
        if (b.story != 5 || b.map != 0) continue;
        if (b.x == 92) {
            b.x = 32, b.y = 86;
        } else if (b.x == 32) {
            b.x = 92, b.y = 26;
        }
    }
    const auto barriers = BarrierProblems(blockades);
    ASSERT_EQ(barriers.size(), 1u);
    EXPECT_EQ(barriers[0], "barrier (32, 86) of area 5 is not pole 2 on map 0");
    std::erase_if(blockades, [](const Game::StoryBlockade& b) { return b.map == 4; });
    EXPECT_EQ(BarrierProblems(blockades).back(), "no blockade of area 1 on map 4 for the first road to lift");
}

} // namespace MapConstraintTestLocal
