// The generated board maps, loaded through the real reader, against the squares that the game
// rules name: villages, the castle, warp landings, story gates, goals, area borders, hell areas,
// shops by area, monsters for every ordinary square, roads and reachability.
#include "GraphicsFixture.h"
#include "graphics/board/MapObjectTable.h"
#include "graphics/board/WarpTable.h"
#include "graphics_core/2d/BG_CellAnime.h"

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

namespace BoardMapTestLocal {

struct Square {
    int map, x, y;
    bool operator<(const Square& o) const { return std::tie(map, x, y) < std::tie(o.map, o.x, o.y); }
};

// Fixed squares {map, x, y, lowest kind, highest kind, what}.
struct Fixed {
    int map, x, y, low, high;
    const char* what;
};

const std::vector<Fixed> kFixed{
    {0, 66, 60, 50, 50, "castle"},
    {0, 46, 74, 42, 42, "mystery space of the board tour"},
    {0, 74, 56, 52, 52, "casino of the board tour"},
    {0, 54, 35, 13, 13, "story gate to map 13 (closed)"},
    {0, 80, 108, 13, 13, "story gate to map 24 (closed)"},
    {0, 10, 63, 10, 10, "story gate to map 19 (closed)"},
    {0, 44, 63, 1, 6, "border 0-1"},
    {0, 91, 88, 1, 6, "border 2-3"},
    {0, 50, 35, 1, 6, "border 3-4"},
    {0, 43, 15, 1, 6, "border 4-5"},
    {0, 93, 26, 1, 6, "border 4-6"},
    {0, 113, 48, 1, 6, "border 6-7"},
    {0, 79, 108, 1, 6, "border 7-8"},
    {0, 31, 86, 1, 6, "border 2-5"},
    {0, 45, 63, 1, 6, "story blockade"},
    {0, 90, 88, 1, 6, "story blockade"},
    {0, 32, 86, 1, 6, "story blockade"},
    {0, 49, 35, 1, 6, "story blockade"},
    {0, 44, 15, 1, 6, "story blockade"},
    {0, 92, 26, 1, 6, "story blockade"},
    {0, 113, 47, 1, 6, "story blockade"},
    {0, 75, 108, 1, 6, "story blockade"},
    {4, 23, 5, 10, 179, "story blockade on a square"},
    {7, 18, 32, 10, 179, "story blockade on a square"},
    {6, 13, 9, 59, 59, "lair of the first area"},
    {6, 13, 29, 40, 40, "item box of the tour"},
    {6, 13, 26, 41, 41, "magic box of the tour"},
    {6, 13, 15, 58, 58, "event square of the tour"},
    {15, 13, 19, 10, 179, "whale boss"},
    {4, 23, 7, 10, 179, "goal"},
    {7, 29, 6, 10, 179, "goal"},
    {10, 15, 8, 10, 179, "goal"},
    {11, 16, 7, 10, 179, "goal"},
    {18, 15, 8, 10, 179, "goal"},
    {20, 19, 11, 10, 179, "goal"},
    {21, 11, 5, 10, 179, "goal"},
    {23, 17, 6, 10, 179, "goal"},
    {25, 19, 13, 10, 179, "goal"},
    {26, 19, 15, 10, 179, "goal"},
    {27, 19, 27, 10, 179, "goal"},
    {28, 11, 8, 10, 179, "goal"},
    {29, 15, 9, 10, 179, "goal and the boss's flight"},
    {30, 20, 5, 10, 179, "goal"},
    {33, 10, 5, 10, 179, "goal and boss"},
};

// Story gates open warps on these main-board squares; the hell gate opens on a hell-area square.
const std::vector<std::pair<Square, int>> kGateWarps{
    {{0, 54, 35}, 212}, {{0, 80, 108}, 204}, {{0, 10, 63}, 251}};
constexpr int kHellGate = 192;

// Area borders {x, y, a, b} and hell areas {x0, y0, x1, y1} of the main board.
constexpr std::array<std::array<int, 4>, 8> kBorders{{{44, 63, 0, 1},
                                                      {91, 88, 2, 3},
                                                      {50, 35, 3, 4},
                                                      {43, 15, 4, 5},
                                                      {93, 26, 4, 6},
                                                      {113, 48, 6, 7},
                                                      {79, 108, 7, 8},
                                                      {31, 86, 2, 5}}};
constexpr std::array<std::array<int, 4>, 9> kHellAreas{{{46, 53, 77, 74},
                                                        {28, 36, 45, 73},
                                                        {31, 75, 88, 92},
                                                        {64, 38, 100, 52},
                                                        {44, 11, 93, 29},
                                                        {7, 15, 26, 86},
                                                        {100, 13, 119, 43},
                                                        {101, 58, 120, 118},
                                                        {10, 98, 72, 117}}};

// Square kinds that have a monster list: by area on the main board, by map elsewhere.
const std::map<int, std::set<int>> kMonstersByArea{
    {0, {10, 11, 12, 17}}, {1, {10, 11, 12, 13}}, {2, {10, 17, 13, 15}},
    {3, {10, 13}},         {4, {10, 13, 16}},     {5, {10, 11, 12, 13, 15, 16}},
    {6, {10, 11, 12}},     {7, {13, 14}},         {8, {10, 12, 17, 13, 15}},
};
const std::map<int, std::set<int>> kMonstersByMap{
    {6, {33, 58}}, {4, {22, 20}},  {7, {11}},          {8, {24}},  {9, {24}},      {10, {24}},
    {5, {17}},     {11, {25, 20}}, {12, {25, 20}},     {13, {19}}, {14, {19}},     {15, {19}},
    {16, {26}},    {17, {26}},     {18, {26}},         {19, {27}}, {20, {28, 23}}, {21, {29, 34}},
    {22, {30}},    {23, {30}},     {24, {18}},         {25, {18}}, {26, {31}},     {27, {31}},
    {28, {31}},    {29, {31}},     {30, {35, 36, 21}}, {31, {32}}, {32, {32}},     {33, {32}},
};

// The kind a square is looked up by (the board's remapping of some kinds).
int LookupKind(int map, int kind) {
    if (kind == 59) return 33;
    if (kind == 34) return 29;
    if (kind == 20 && map == 4) return 22;
    if (kind == 20 && (map == 11 || map == 12)) return 25;
    return kind;
}

class BoardMapTest : public GraphicsFixture {
protected:
    static void SetUpTestSuite() {
        GraphicsFixture::SetUpTestSuite();
        for (int kind = 0; kind < 34; ++kind) {
            char path[64];
            std::snprintf(path, sizeof path, "/Field/Map/F_%02d_MD_00.mpd", kind);
            s_maps[static_cast<std::size_t>(kind)] =
                QX2D::BG_CellAnime::Create(path, true, kind == 21 ? 2 : 0);
        }
    }
    static void TearDownTestSuite() {
        for (auto& m : s_maps)
            m.reset();
        GraphicsFixture::TearDownTestSuite();
    }

    static int Cell(int map, int x, int y) { return s_maps[static_cast<std::size_t>(map)]->GetMapCell(x, y); }
    // The columns of the map before the wrap margin of expansion mode 2.
    static int Columns(int map) {
        return static_cast<int>(s_maps[static_cast<std::size_t>(map)]->Columns()) - (map == 21 ? 4 : 0);
    }
    static int Rows(int map) { return static_cast<int>(s_maps[static_cast<std::size_t>(map)]->Rows()); }

    // The square a piece reaches from (x, y) in direction (dx, dy): two cells, then on over road
    // cells; nothing when no road leads that way or the road is broken.
    static std::optional<Square> Walk(int map, int x, int y, int dx, int dy, std::string* fault) {
        static constexpr int kOneWay[3][3] = {{0, 2, 0}, {4, 0, 5}, {0, 3, 0}}; // [dy+1][dx+1]
        const int first = Cell(map, x + dx, y + dy);
        if (first == 0 || first >= 10) return std::nullopt;
        if (first != 1 && first != 6 && first != kOneWay[dy + 1][dx + 1]) return std::nullopt;
        int cx = x + dx, cy = y + dy;
        for (;;) {
            const int c = Cell(map, cx, cy);
            if (c >= 10) return Square{map, cx, cy};
            if (c == 0) {
                *fault = "road from (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") runs into nothing at (" + std::to_string(cx) + ", " + std::to_string(cy) + ")";
                return std::nullopt;
            }
            if (c != first) {
                *fault = "mixed road kinds after (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                return std::nullopt;
            }
            cx += dx, cy += dy;
        }
    }

    static std::vector<Square> SquaresOf(int map) {
        std::vector<Square> out;
        for (int y = 0; y < Rows(map); ++y)
            for (int x = 0; x < Columns(map); ++x)
                if (Cell(map, x, y) >= 10) out.push_back({map, x, y});
        return out;
    }

    static inline std::array<std::shared_ptr<QX2D::BG_CellAnime>, 34> s_maps;
};

TEST_F(BoardMapTest, EveryMapAndCloudLoadsWithItsAnimations) {
    static const QX2D::BG_CellAnime::AnimeTable field{{268, 269, 270, 269}, 68, 16};
    static const QX2D::BG_CellAnime::AnimeTable kind30{{84, 85, 86, 85}, 70, 16};
    static const QX2D::BG_CellAnime::AnimeTable cloud{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 8};
    for (int kind = 0; kind < 34; ++kind) {
        const auto& ground = s_maps[static_cast<std::size_t>(kind)];
        ASSERT_NE(ground, nullptr) << kind;
        EXPECT_EQ(ground->CellWidth(), 72u) << kind; // a square is 24 layout units
        if (kind < 4) {
            EXPECT_TRUE(ground->AddAnime(field));
        }
        if (kind == 30) {
            EXPECT_TRUE(ground->AddAnime(kind30));
        }
        char path[64];
        std::snprintf(path, sizeof path, "/Field/Map/F_%02d_MD_01.mpd", kind);
        if (kind == 1 || kind == 6) continue;
        const auto clouds = QX2D::BG_CellAnime::Create(path, false, 0);
        ASSERT_NE(clouds, nullptr) << path;
        if (kind == 24 || kind == 25) {
            EXPECT_TRUE(clouds->AddAnime(cloud));
        }
    }
    // The four seasons of the main board share one layout.
    for (int kind = 1; kind < 4; ++kind)
        for (int y = 0; y < Rows(0); ++y)
            for (int x = 0; x < Columns(0); ++x) {
                ASSERT_EQ(Cell(kind, x, y), Cell(0, x, y));
            }
}

TEST_F(BoardMapTest, FixedSquaresHaveTheirKinds) {
    std::vector<Fixed> fixed = kFixed;
    for (std::size_t i = 0; i < QX2D::kVillageSquares.size(); ++i) {
        const auto& [x, y] = QX2D::kVillageSquares[i];
        fixed.push_back({0, x, y, static_cast<int>(120 + i), static_cast<int>(120 + i), "village"});
    }
    for (const auto& w : QX2D::kWarpTable)
        if (w.x != 0) fixed.push_back({w.map, w.x, w.y, 10, 179, "warp landing"});
    for (const Fixed& f : fixed) {
        const int kind = Cell(f.map, f.x, f.y);
        EXPECT_TRUE(kind >= f.low && kind <= f.high)
            << f.what << " on map " << f.map << " at (" << f.x << ", " << f.y << ") has kind " << kind;
    }
    // A blockade closes the road of its area border: every cell from it to the border is road.
    for (const auto& [bx, by, cx, cy] : std::vector<std::array<int, 4>>{{45, 63, 44, 63},
                                                                        {90, 88, 91, 88},
                                                                        {32, 86, 31, 86},
                                                                        {49, 35, 50, 35},
                                                                        {44, 15, 43, 15},
                                                                        {92, 26, 93, 26},
                                                                        {113, 47, 113, 48},
                                                                        {75, 108, 79, 108}}) {
        for (int x = std::min(bx, cx); x <= std::max(bx, cx); ++x)
            for (int y = std::min(by, cy); y <= std::max(by, cy); ++y)
                EXPECT_TRUE(Cell(0, x, y) >= 1 && Cell(0, x, y) <= 6) << "(" << x << ", " << y << ")";
    }
    // Every hell area holds a square the hell gate can open on.
    for (const auto& h : kHellAreas) {
        int found = 0;
        for (int x = h[0]; x <= h[2]; ++x)
            for (int y = h[1]; y <= h[3]; ++y)
                found += Cell(0, x, y) >= 10 && Cell(0, x, y) <= 39;
        EXPECT_GT(found, 0) << "hell area from (" << h[0] << ", " << h[1] << ")";
    }
}

// The main board draws each kind of square that the square dispatch tells apart with its own
// picture: the item, magic, red, money and special boxes, the castle, the casino, each kind of shop,
// the inns, churches, banks, villages and warps; squares of one kind share one.
TEST_F(BoardMapTest, EachKindOfSquareHasItsOwnPicture) {
    struct Group {
        int low, high;
        const char* what;
    };
    static constexpr std::array<Group, 17> kGroups{{{10, 14, "plain"},
                                                    {20, 20, "damage"},
                                                    {40, 40, "item box"},
                                                    {41, 41, "magic box"},
                                                    {42, 42, "red box"},
                                                    {43, 43, "money box"},
                                                    {44, 44, "special box"},
                                                    {50, 50, "castle"},
                                                    {51, 51, "empty square"},
                                                    {52, 53, "casino"},
                                                    {60, 69, "arms shop"},
                                                    {70, 79, "item shop"},
                                                    {80, 89, "magic shop"},
                                                    {90, 99, "inn"},
                                                    {100, 109, "church"},
                                                    {110, 119, "bank"},
                                                    {120, 179, "village"}}};
    auto& board = *s_maps[0];
    std::map<int, std::set<int>> partsOf; // group -> parts its squares draw
    for (int y = 0; y < Rows(0); ++y)
        for (int x = 0; x < Columns(0); ++x)
            for (std::size_t g = 0; g < kGroups.size(); ++g)
                if (Cell(0, x, y) >= kGroups[g].low && Cell(0, x, y) <= kGroups[g].high)
                    partsOf[static_cast<int>(g)].insert(board.GetCell(board.GetMapCellIndex(x, y)).part);
    std::map<int, const char*> owner;
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        const auto& parts = partsOf[static_cast<int>(g)];
        ASSERT_EQ(parts.size(), 1u) << kGroups[g].what << " squares draw " << parts.size() << " pictures";
        const auto [at, fresh] = owner.emplace(*parts.begin(), kGroups[g].what);
        EXPECT_TRUE(fresh) << kGroups[g].what << " squares look like " << at->second << " squares";
    }
}

TEST_F(BoardMapTest, RoadsJoinSquaresAndTheBorderIsEmpty) {
    int oneWay = 0;
    for (int map = 0; map < 34; ++map) {
        if (map >= 1 && map <= 3) continue;
        const int columns = Columns(map), rows = Rows(map);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                if (x < 2 || y < 2 || x >= columns - 2 || y >= rows - 2) {
                    ASSERT_EQ(Cell(map, x, y), 0) << "map " << map << " border (" << x << ", " << y << ")";
                }
        // Every road cell that touches a square leads to another square, and nothing but road
        // kinds lie on the way; squares never sit side by side on a road.
        int exits = 0;
        for (const Square& s : SquaresOf(map)) {
            for (const auto& [dx, dy] :
                 std::array<std::pair<int, int>, 4>{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}}) {
                std::string fault;
                const int next = Cell(map, s.x + dx, s.y + dy);
                const auto to = Walk(map, s.x, s.y, dx, dy, &fault);
                EXPECT_TRUE(fault.empty()) << "map " << map << ": " << fault;
                if (next > 0 && next < 10) {
                    static constexpr int kOneWay[3][3] = {{0, 2, 0}, {4, 0, 5}, {0, 3, 0}}; // [dy+1][dx+1]
                    if (next == 1 || next == 6 || next == kOneWay[dy + 1][dx + 1]) {
                        ASSERT_TRUE(to.has_value()) << "map " << map << " (" << s.x << ", " << s.y << ")";
                        // A one-way road cannot be taken back from its far end.
                        if (next != 1 && next != 6) {
                            EXPECT_FALSE(Walk(map, to->x, to->y, -dx, -dy, &fault).has_value());
                        }
                        ++exits;
                    } else {
                        // Against a one-way road: it must lead here from its other end.
                        ASSERT_EQ(next, kOneWay[1 - dy][1 - dx])
                            << "map " << map << " (" << s.x << ", " << s.y << ")";
                        int x = s.x + dx, y = s.y + dy;
                        while (Cell(map, x, y) > 0 && Cell(map, x, y) < 10)
                            x += dx, y += dy;
                        const auto back = Walk(map, x, y, -dx, -dy, &fault);
                        ASSERT_TRUE(back.has_value());
                        EXPECT_TRUE(back->x == s.x && back->y == s.y);
                        ++oneWay;
                    }
                }
            }
        }
        EXPECT_GT(exits, 0) << map;
    }
    EXPECT_GT(oneWay, 0) << "no one-way road anywhere";
}

TEST_F(BoardMapTest, EverySquareIsReachableFromTheCastle) {
    // Roads, warps and the gates the story opens.
    std::set<Square> seen;
    std::deque<Square> queue;
    const auto visit = [&](Square s) {
        if (seen.insert(s).second) queue.push_back(s);
    };
    const auto warpTo = [&](int kind) {
        const auto& w = QX2D::kWarpTable[static_cast<std::size_t>(kind - QX2D::kFirstWarpKind)];
        if (w.x != 0) visit({w.map, w.x, w.y});
    };
    visit({0, 66, 60});
    warpTo(kHellGate);
    while (!queue.empty()) {
        const Square s = queue.front();
        queue.pop_front();
        const int kind = Cell(s.map, s.x, s.y);
        if (kind >= 180 && kind <= 254) warpTo(kind);
        for (const auto& [at, warp] : kGateWarps)
            if (!(at < s) && !(s < at)) warpTo(warp);
        for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}}) {
            std::string fault;
            if (const auto to = Walk(s.map, s.x, s.y, dx, dy, &fault)) visit(*to);
        }
    }
    EXPECT_GT(SquaresOf(0).size(), 500u);
    for (int map = 0; map < 34; ++map) {
        if ((map >= 1 && map <= 3) || map == 6) continue; // map 6 is entered by the story
        for (const Square& s : SquaresOf(map))
            EXPECT_TRUE(seen.count(s))
                << "map " << map << " square (" << s.x << ", " << s.y << ") unreachable";
    }
    // Map 6 hangs together from its lair.
    std::set<Square> six{{6, 13, 9}};
    std::deque<Square> open{{6, 13, 9}};
    while (!open.empty()) {
        const Square s = open.front();
        open.pop_front();
        for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}}) {
            std::string fault;
            if (const auto to = Walk(6, s.x, s.y, dx, dy, &fault))
                if (six.insert(*to).second) open.push_back(*to);
        }
    }
    EXPECT_EQ(six.size(), SquaresOf(6).size());
}

TEST_F(BoardMapTest, AreasOfTheMainBoardAgreeWithBordersWarpsShopsAndMonsters) {
    // Walk the main board from every warp landing with its area, toggling at border cells; no
    // square may be reached with two areas.
    std::map<Square, int> area;
    std::deque<Square> queue;
    for (const auto& w : QX2D::kWarpTable) {
        if (w.map != 0 || w.x == 0) continue;
        const Square s{0, w.x, w.y};
        ASSERT_TRUE(!area.count(s) || area[s] == w.continent);
        area[s] = w.continent;
        queue.push_back(s);
    }
    while (!queue.empty()) {
        const Square s = queue.front();
        queue.pop_front();
        for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}}) {
            std::string fault;
            const auto to = Walk(0, s.x, s.y, dx, dy, &fault);
            if (!to) continue;
            int a = area[s];
            for (int x = s.x + dx, y = s.y + dy; x != to->x || y != to->y; x += dx, y += dy)
                for (const auto& b : kBorders)
                    if (b[0] == x && b[1] == y) a = a == b[2] ? b[3] : b[2];
            const auto it = area.find(*to);
            if (it == area.end()) {
                area[*to] = a;
                queue.push_back(*to);
            } else {
                ASSERT_EQ(it->second, a) << "square (" << to->x << ", " << to->y << ") reached as two areas";
            }
        }
    }
    std::map<int, std::set<int>> kindsByArea;
    for (const Square& s : SquaresOf(0)) {
        ASSERT_TRUE(area.count(s)) << "(" << s.x << ", " << s.y << ") has no area";
        const int kind = Cell(0, s.x, s.y), a = area[s];
        kindsByArea[a].insert(kind);
        // The damage squares that the first area holds so that a new game meets every kind of
        // square have no monsters of their own.
        const bool addedDamage = a == 0 && (kind == 20 || kind == 34);
        if (kind >= 10 && kind < 40 && !addedDamage) {
            EXPECT_TRUE(kMonstersByArea.at(a).count(kind))
                << "no monsters for area " << a << " kind " << kind << " at (" << s.x << ", " << s.y << ")";
        }
    }
    // Each area has its arms, item and magic shops, inn and bank (the bank's number is its area),
    // and each but the first its church (kind 99 + area).
    for (int a = 0; a < 9; ++a)
        for (int base : {60, 70, 80, 90, 99, 110})
            if (base != 99 || a != 0) {
                EXPECT_TRUE(kindsByArea[a].count(base + a)) << "area " << a << " lacks kind " << base + a;
            }
    // The kinds the main board has once, in the first area: both casino tables, the special box and
    // the empty square, each on one square inside the area's rectangle (columns 45-77, rows 50-74),
    // where a piece may land.
    for (const auto& [kind, what] : std::vector<std::pair<int, const char*>>{{52, "first casino table"},
                                                                             {53, "second casino table"},
                                                                             {44, "special box"},
                                                                             {51, "empty square"}}) {
        std::vector<Square> at;
        for (const Square& s : SquaresOf(0))
            if (Cell(0, s.x, s.y) == kind) at.push_back(s);
        ASSERT_EQ(at.size(), 1u) << what << " (kind " << kind << ") on " << at.size() << " squares";
        EXPECT_TRUE(at[0].x >= 45 && at[0].x <= 77 && at[0].y >= 50 && at[0].y <= 74)
            << what << " at (" << at[0].x << ", " << at[0].y << "), outside the first area";
    }
    for (int box = 40; box <= 44; ++box) {
        bool any = false;
        for (const auto& [a, kinds] : kindsByArea)
            any = any || kinds.count(box);
        EXPECT_TRUE(any) << "box kind " << box;
    }
    // Squares of the other maps have monsters too.
    for (int map = 4; map < 34; ++map)
        for (const Square& s : SquaresOf(map)) {
            const int kind = Cell(map, s.x, s.y);
            if ((kind >= 10 && kind < 40) || kind == 59) {
                EXPECT_TRUE(kMonstersByMap.at(map).count(LookupKind(map, kind)))
                    << "no monsters for map " << map << " kind " << kind;
            }
        }
}

} // namespace BoardMapTestLocal
