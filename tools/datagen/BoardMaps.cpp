// The board maps "/Field/Map/F_nn_MD_00.mpd" (ground: cells and square kinds) and
// "/Field/Map/F_nn_MD_01.mpd" (drifting clouds) of the 34 map kinds. The main board (kinds 0-3, one
// layout in four seasons) keeps the castle, the 54 villages, the landing squares of the warps, the
// story gates, the area borders, the shops, inns, banks and churches and the world events' Arena
// where the game expects them; the dungeons keep their landing squares, goals, chests and shops.
// Roads are laid around those squares (BoardLayout).
#include "BoardLayout.h"
#include "ChunkWriter.h"
#include "DataGen.h"
#include "MainBoard.h"
#include "SquareSymbols.h"
#include "graphics/board/MapObjectTable.h"
#include "graphics/board/WarpTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace BoardMapsLocal {

using DataGen::BoardLayout;
using DataGen::Bytes;
using Point = BoardLayout::Point;

constexpr int kMaps = 34;

// Warp rows, row i for square kind 180 + i (QX2D::kWarpTable).
using Warp = QX2D::WarpRow;
constexpr const auto& kWarps = QX2D::kWarpTable;

// Stairs: each warp of a pair stands beside the landing square of the other.
constexpr std::array<std::pair<int, int>, 32> kWarpPairs{{
    {180, 181}, {182, 183}, {184, 185}, {186, 191}, {187, 188}, {189, 190}, {192, 193}, {194, 195},
    {196, 197}, {198, 199}, {200, 201}, {204, 205}, {206, 207}, {208, 209}, {215, 216}, {217, 218},
    {219, 220}, {225, 226}, {227, 228}, {229, 230}, {231, 232}, {233, 234}, {235, 236}, {237, 238},
    {239, 240}, {241, 242}, {243, 245}, {244, 246}, {247, 248}, {249, 250}, {251, 252}, {253, 254},
}};
// Warps that the story opens on squares of the main board at run time: never laid.
constexpr std::array<int, 4> kGateWarps{192, 204, 212, 251};
// Story gate squares of the main board and their closed kinds.
struct Gate {
    Point at;
    std::uint16_t kind;
};
constexpr std::array<Gate, 3> kGates{{{{54, 35}, 13}, {{80, 108}, 13}, {{10, 63}, 10}}};

// Area border road cells of the main board {x, y, a, b}.
struct Border {
    Point at;
    int a, b;
};
constexpr std::array<Border, 8> kBorders{{{{44, 63}, 0, 1},
                                          {{91, 88}, 2, 3},
                                          {{50, 35}, 3, 4},
                                          {{43, 15}, 4, 5},
                                          {{93, 26}, 4, 6},
                                          {{113, 48}, 6, 7},
                                          {{79, 108}, 7, 8},
                                          {{31, 86}, 2, 5}}};

// Squares that the area goals name, {map, x, y}.
constexpr std::array<std::array<int, 3>, 24> kGoals{{
    {6, 13, 9},   {0, 47, 53},  {4, 23, 7},   {0, 35, 73}, {7, 29, 6},   {10, 15, 8},
    {0, 81, 83},  {11, 16, 7},  {0, 54, 35},  {0, 85, 15}, {18, 15, 8},  {0, 10, 63},
    {20, 19, 11}, {0, 115, 42}, {21, 11, 5},  {23, 17, 6}, {0, 80, 108}, {25, 19, 13},
    {0, 10, 103}, {26, 19, 15}, {27, 19, 27}, {28, 11, 8}, {29, 15, 9},  {30, 20, 5},
}};
// Other squares the story uses: the boss on map 33, the story boss's fleeing square on map 29, the whale on
// map 15, and the castle square on map 6 where a new game's players stand after their entrance. That
// one is an empty square (kind 51): all four pieces stand on it together, and pieces that share a
// square of an ordinary kind fight each other at the start of their turns instead of walking.
constexpr std::array<std::array<int, 3>, 4> kStorySquares{
    {{33, 10, 5}, {29, 15, 9}, {15, 13, 19}, {6, 13, 32}}};
// Squares the first area's tour shows on map 6 {x, y, kind}: an item box, a magic box, an event square.
constexpr std::array<std::array<int, 3>, 3> kTourSquares{{{13, 29, 40}, {13, 26, 41}, {13, 15, 58}}};

// The shops, inns, banks and churches of the main board by area {x, y} ({0, 0}: none), where the
// computer players look for them; and the shops that the Store Warp lands on besides those
// {map, x, y, area, kind}.
constexpr std::array<std::array<int, 2>, 9> kInns{
    {{57, 63}, {31, 43}, {42, 82}, {89, 66}, {60, 18}, {14, 21}, {119, 13}, {120, 73}, {72, 108}}};
constexpr std::array<std::array<int, 2>, 9> kBanks{
    {{67, 53}, {35, 61}, {75, 85}, {87, 58}, {75, 26}, {10, 51}, {116, 19}, {111, 118}, {42, 107}}};
constexpr std::array<std::array<int, 2>, 9> kChurches{
    {{0, 0}, {32, 46}, {55, 84}, {94, 51}, {50, 24}, {12, 41}, {108, 23}, {107, 85}, {54, 110}}};
constexpr std::array<std::array<int, 2>, 9> kArmsShops{
    {{57, 74}, {35, 43}, {63, 91}, {81, 45}, {56, 24}, {21, 27}, {113, 30}, {110, 71}, {55, 101}}};
constexpr std::array<std::array<int, 2>, 9> kMagicShops{
    {{53, 56}, {47, 41}, {38, 89}, {94, 77}, {47, 21}, {7, 27}, {113, 13}, {116, 102}, {35, 101}}};
constexpr std::array<std::array<int, 2>, 9> kItemShops{
    {{74, 60}, {35, 49}, {87, 85}, {84, 41}, {85, 11}, {19, 15}, {99, 26}, {113, 58}, {38, 104}}};
constexpr std::array<std::array<int, 5>, 2> kOtherShops{{{0, 20, 78, 5, 75}, {4, 21, 20, 1, 71}}};

// The special boxes (chests) of the other maps {map, x, y}.
constexpr std::array<std::array<int, 3>, 27> kChests{{
    {4, 7, 10},   {4, 16, 5},  {4, 28, 9},   {7, 30, 18},  {7, 27, 15},  {9, 14, 8},   {5, 8, 14},
    {11, 31, 9},  {12, 9, 8},  {12, 22, 8},  {15, 19, 20}, {16, 24, 8},  {17, 20, 9},  {19, 40, 5},
    {19, 35, 39}, {19, 7, 5},  {20, 15, 44}, {21, 21, 6},  {21, 31, 5},  {23, 32, 20}, {24, 14, 25},
    {25, 17, 29}, {26, 24, 5}, {26, 7, 10},  {31, 23, 32}, {32, 31, 26}, {32, 8, 6},
}};

// Squares of the main board where the world events gather the players {x, y}: the Arena, where the
// footrace starts and the tournament is held (the races' castle is placed with the seeds).
constexpr std::array<std::array<int, 2>, 1> kEventSquares{{{63, 50}}};

// The Mystery Space that the board tour points at: a red box on a square of the laid roads.
constexpr Point kMysterySquare{46, 74};
// The casino of the first table, where the board tour points at it.
constexpr Point kCasinoSquare{74, 56};

// Extra seeds that pull the unnamed squares of the main board into their areas.
constexpr std::array<std::array<int, 3>, 3> kAreaSeeds{{{0, 66, 60}, {3, 54, 35}, {3, 90, 60}}};

// Kinds of ordinary squares that have monsters: by area on the main board, by map elsewhere.
const std::vector<std::uint16_t>& OrdinaryKinds(int map, int area) {
    static const std::array<std::vector<std::uint16_t>, 9> byArea{{{10, 11, 12, 17},
                                                                   {10, 11, 12, 13},
                                                                   {10, 17, 13, 15},
                                                                   {10, 13},
                                                                   {10, 13, 16},
                                                                   {10, 11, 12, 13, 15, 16},
                                                                   {10, 11, 12},
                                                                   {13, 14},
                                                                   {10, 12, 17, 13, 15}}};
    static const std::map<int, std::vector<std::uint16_t>> byMap{
        {4, {22, 20}}, {5, {17}},      {6, {33}},          {7, {11}},  {8, {24}},      {9, {24}},
        {10, {24}},    {11, {25, 20}}, {12, {25, 20}},     {13, {19}}, {14, {19}},     {15, {19}},
        {16, {26}},    {17, {26}},     {18, {26}},         {19, {27}}, {20, {28, 23}}, {21, {29, 34}},
        {22, {30}},    {23, {30}},     {24, {18}},         {25, {18}}, {26, {31}},     {27, {31}},
        {28, {31}},    {29, {31}},     {30, {35, 36, 21}}, {31, {32}}, {32, {32}},     {33, {32}},
    };
    static const std::vector<std::uint16_t> none{10};
    if (map < 4) return byArea[static_cast<std::size_t>(area)];
    const auto it = byMap.find(map);
    return it == byMap.end() ? none : it->second;
}

struct Fixed {
    Point at;
    int net;
    std::uint16_t kind;
};

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Puts a warp square beside its landing square, joined to it by a short road.
void PlaceBeside(BoardLayout& board, Point landing, std::uint16_t kind) {
    for (int length = 2; length <= 6; ++length) {
        for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}}) {
            const Point w{landing.x + dx * length, landing.y + dy * length};
            if (!board.CanLay(landing, w, true)) continue;
            board.Lay(landing, w, board.NetAt(landing));
            board.SetKind(w, kind);
            return;
        }
    }
    throw std::runtime_error("no place for warp " + std::to_string(kind) + " beside (" +
                             std::to_string(landing.x) + ", " + std::to_string(landing.y) + ")");
}

// Story blockades of the main board: road cells beside an area border that the story closes.
constexpr std::array<Point, 8> kBlockades{
    {{45, 63}, {90, 88}, {32, 86}, {49, 35}, {44, 15}, {92, 26}, {113, 47}, {75, 108}}};

// Lays the road through a border cell between a square of each area; the blockade cells of the
// border lie on the same road.
void PlaceBorder(BoardLayout& board, const Border& border) {
    std::vector<Point> inner;
    for (Point b : kBlockades)
        if (std::abs(b.x - border.at.x) + std::abs(b.y - border.at.y) <= 4) inner.push_back(b);
    for (const auto& step : std::array<std::pair<int, int>, 2>{{{1, 0}, {0, 1}}}) {
        const int dx = step.first, dy = step.second;
        for (int swap = 0; swap < 2; ++swap) {
            for (int i = 1; i <= 6; ++i) {
                for (int j = 1; j <= 6; ++j) {
                    const Point p{border.at.x - dx * i, border.at.y - dy * i};
                    const Point q{border.at.x + dx * j, border.at.y + dy * j};
                    const bool covers = std::all_of(inner.begin(), inner.end(), [&](Point b) {
                        return dx ? (b.y == p.y && b.x > p.x && b.x < q.x)
                                  : (b.x == p.x && b.y > p.y && b.y < q.y);
                    });
                    if (!covers) continue;
                    const int netP = swap ? border.b : border.a, netQ = swap ? border.a : border.b;
                    const bool newP = board.RoleAt(p) == BoardLayout::Empty;
                    if (!newP && board.NetAt(p) != netP) continue;
                    if (board.RoleAt(q) != BoardLayout::Empty && board.NetAt(q) != netQ) continue;
                    if (newP && !board.PlaceFixed(p, netP, 10)) continue;
                    if (board.CanLay(p, q, true)) {
                        board.Lay(p, q, netQ);
                        board.ProtectCell(border.at);
                        return;
                    }
                    if (newP) board.RemoveSquare(p);
                }
            }
        }
    }
    throw std::runtime_error("no road through border cell (" + std::to_string(border.at.x) + ", " +
                             std::to_string(border.at.y) + ")");
}

// Joins every square of every network, nearest first; extra lattice squares are kept only when
// they can be joined.
void JoinNetworks(BoardLayout& board, const std::vector<Fixed>& roots, int step,
                  const std::vector<std::pair<Point, int>>& seeds) {
    std::set<int> nets;
    for (const Fixed& r : roots) {
        if (nets.insert(r.net).second) board.MarkConnected(r.at);
    }
    for (int net : nets) {
        for (bool progress = true; progress;) {
            progress = false;
            std::vector<Point> open, joined;
            for (Point p : board.SquaresOf(net))
                (board.Connected(p) ? joined : open).push_back(p);
            if (open.empty()) break;
            const auto distance = [&](Point p) {
                double best = 1e9;
                for (Point q : joined)
                    best = std::min(best, Distance(p, q));
                return best;
            };
            std::stable_sort(open.begin(), open.end(),
                             [&](Point a, Point b) { return distance(a) < distance(b); });
            for (Point p : open)
                if (board.Route(p, net)) progress = true;
            if (!progress) {
                std::string where;
                for (Point p : open)
                    where += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
                throw std::runtime_error("squares of network " + std::to_string(net) +
                                         " cannot be joined:" + where);
            }
        }
    }
    // Extra squares on a lattice, each in the network of its nearest seed.
    for (int y = 4; y < board.Rows() - 3; y += step) {
        for (int x = 4 + (y / step % 2) * step / 2; x < board.Columns() - 3; x += step) {
            const Point p{x, y};
            int net = seeds.front().second;
            double best = 1e9;
            for (const auto& [s, n] : seeds)
                if (Distance(p, s) < best) best = Distance(p, s), net = n;
            if (!board.PlaceFixed(p, net, 10)) continue;
            if (!board.Route(p, net)) board.RemoveSquare(p);
        }
    }
    board.AddLoops(12);
    board.SplitLongRoads(7);
}

// Gives the unnamed squares of a network their kinds: the specials once each, then the ordinary
// kinds in turn.
void AssignKinds(BoardLayout& board, int net, int map, const std::vector<std::uint16_t>& specials,
                 const std::set<std::pair<int, int>>& keep) {
    std::vector<Point> free;
    for (Point p : board.SquaresOf(net))
        if (board.KindAt(p) == 10 && !keep.count({p.x, p.y})) free.push_back(p);
    const auto& ordinary = OrdinaryKinds(map, net);
    std::vector<bool> taken(free.size(), false);
    for (std::size_t i = 0; i < specials.size() && i < free.size(); ++i) {
        std::size_t at = (i * free.size()) / specials.size() + free.size() / (2 * specials.size());
        while (taken[at % free.size()])
            ++at;
        taken[at % free.size()] = true;
        board.SetKind(free[at % free.size()], specials[i]);
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < free.size(); ++i)
        if (!taken[i]) board.SetKind(free[i], ordinary[n++ % ordinary.size()]);
    for (const auto& [x, y] : keep)
        if (board.NetAt({x, y}) == net && board.KindAt({x, y}) == 10) board.SetKind({x, y}, ordinary.front());
}

// The kinds of square the square dispatch tells apart, each as the range of kinds that serve it and
// the kind laid when an area lacks it. The lair (59) is left out: it is the castle map's goal, and
// on the main board no boss waits in it.
struct DispatchKind {
    std::uint16_t low, high, laid;
};
constexpr std::array<DispatchKind, 20> kDispatchKinds{{
    {10, 19, 10},    // ordinary squares, where landing events and monsters wait
    {20, 20, 20},    // damage squares
    {34, 34, 34},    //
    {40, 40, 40},    // boxes
    {41, 41, 41},    //
    {42, 42, 42},    //
    {43, 43, 43},    //
    {44, 44, 44},    // the special box
    {50, 50, 50},    // the castle
    {51, 51, 51},    // the empty square
    {52, 52, 52},    // the casinos
    {53, 53, 53},    //
    {60, 68, 60},    // arms shops
    {70, 78, 70},    // item shops
    {80, 88, 80},    // magic shops
    {90, 99, 90},    // inns
    {100, 107, 100}, // churches
    {110, 118, 110}, // banks
    {120, 173, 120}, // villages
    {180, 254, 180}, // warps
}};

// The rectangle of the main board that the game counts as area 0 (the first row of
// Game::AreaRectTable): {x0, y0, x1, y1}, inclusive.
constexpr std::array<int, 4> kFirstAreaRect{45, 50, 77, 74};

// The area a new game plays after the castle (area 0 of the main board) holds every kind of square
// the dispatch tells apart: a kind it lacks takes the place of one of its ordinary squares, chosen
// evenly along the area's squares in row order (never a square the game names). The network of the
// area reaches a little past its rectangle: a special kind it was given once (specials) that stands
// out there moves in, its square taking the ordinary kind of the one it moves to, so that the area
// does not hold it twice.
void AddMissingDispatchKinds(BoardLayout& board, int net, const std::set<std::pair<int, int>>& keep,
                             const std::vector<std::uint16_t>& specials) {
    std::vector<Point> squares, outside;
    for (Point p : board.SquaresOf(net)) {
        const bool inside = p.x >= kFirstAreaRect[0] && p.y >= kFirstAreaRect[1] &&
                            p.x <= kFirstAreaRect[2] && p.y <= kFirstAreaRect[3];
        (inside ? squares : outside).push_back(p);
    }
    const auto holds = [&](const DispatchKind& d) {
        return std::any_of(squares.begin(), squares.end(),
                           [&](Point p) { return board.KindAt(p) >= d.low && board.KindAt(p) <= d.high; });
    };
    std::vector<std::uint16_t> missing;
    for (const DispatchKind& d : kDispatchKinds)
        if (!holds(d) && std::find(missing.begin(), missing.end(), d.laid) == missing.end())
            missing.push_back(d.laid);
    if (missing.empty()) return;
    std::vector<Point> ordinary;
    for (Point p : squares)
        if (board.KindAt(p) >= 10 && board.KindAt(p) <= 19 && !keep.count({p.x, p.y})) ordinary.push_back(p);
    if (ordinary.size() < 2 * missing.size())
        throw std::runtime_error("area " + std::to_string(net) +
                                 " has too few ordinary squares for the missing kinds");
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const Point at = ordinary[(2 * i + 1) * ordinary.size() / (2 * missing.size())];
        const std::uint16_t was = board.KindAt(at);
        const bool special = std::find(specials.begin(), specials.end(), missing[i]) != specials.end();
        for (Point p : outside)
            if (special && board.KindAt(p) == missing[i]) board.SetKind(p, was);
        board.SetKind(at, missing[i]);
    }
}

bool IsGateWarp(int kind) {
    return std::find(kGateWarps.begin(), kGateWarps.end(), kind) != kGateWarps.end();
}

// Where warp kind stands: {map, landing square it stands beside}; map -1 when it is not laid.
std::pair<int, Point> WarpPlace(int kind) {
    if (IsGateWarp(kind)) return {-1, {}};
    if (kind == 213) return {13, {11, 14}};
    if (kind == 214) return {14, {12, 5}};
    for (const auto& [a, b] : kWarpPairs) {
        const int partner = kind == a ? b : kind == b ? a : 0;
        if (partner == 0) continue;
        const Warp& w = kWarps[static_cast<std::size_t>(partner - QX2D::kFirstWarpKind)];
        return {w.map, {w.x, w.y}};
    }
    return {-1, {}};
}

BoardLayout BuildMainBoard() {
    BoardLayout board(128, 124);
    std::vector<Fixed> fixed;
    std::set<std::pair<int, int>> keep; // landing squares and goals keep an ordinary kind
    std::vector<std::pair<Point, int>> seeds;
    for (std::size_t k = 0; k < kWarps.size(); ++k) {
        const Warp& w = kWarps[k];
        if (w.map == 0 && w.x != 0) seeds.push_back({{w.x, w.y}, w.continent});
    }
    for (const auto& s : kAreaSeeds)
        seeds.push_back({{s[1], s[2]}, s[0]});
    const auto nearest = [&](Point p) {
        int net = 0;
        double best = 1e9;
        for (const auto& [s, n] : seeds)
            if (Distance(p, s) < best) best = Distance(p, s), net = n;
        return net;
    };
    for (const auto& seed : seeds) {
        const Point p = seed.first;
        const auto area = seed.second;
        if (std::any_of(fixed.begin(), fixed.end(), [&](const Fixed& f) { return f.at == p; })) continue;
        fixed.push_back({p, area, 10});
        keep.insert({p.x, p.y});
    }
    for (const Gate& g : kGates) {
        for (Fixed& f : fixed)
            if (f.at == g.at) f.kind = g.kind;
    }
    for (Fixed& f : fixed)
        if (f.at == Point{66, 60}) f.kind = 50, keep.erase({66, 60});
    for (std::size_t i = 0; i < QX2D::kVillageSquares.size(); ++i) {
        const Point village{QX2D::kVillageSquares[i][0], QX2D::kVillageSquares[i][1]};
        fixed.push_back({village, nearest(village), static_cast<std::uint16_t>(120 + i)});
    }
    const auto shops = [&](const std::array<std::array<int, 2>, 9>& table, int base) {
        for (int area = 0; area < 9; ++area) {
            const auto& [x, y] = table[static_cast<std::size_t>(area)];
            if (x != 0) fixed.push_back({{x, y}, area, static_cast<std::uint16_t>(base + area)});
        }
    };
    shops(kArmsShops, 60);
    shops(kItemShops, 70);
    shops(kMagicShops, 80);
    shops(kInns, 90);
    // The church of continent c is kind 99 + c; the first continent has none.
    shops(kChurches, 99);
    shops(kBanks, 110);
    for (const auto& o : kOtherShops)
        if (o[0] == 0) fixed.push_back({{o[1], o[2]}, o[3], static_cast<std::uint16_t>(o[4])});
    fixed.push_back({kCasinoSquare, 0, 10});
    for (const auto& [x, y] : kEventSquares)
        fixed.push_back({{x, y}, nearest({x, y}), 10}), keep.insert({x, y});
    for (const auto& g : kGoals)
        if (g[0] == 0 && !std::any_of(fixed.begin(), fixed.end(), [&](const Fixed& f) {
                return f.at == Point{g[1], g[2]};
            }))
            fixed.push_back({{g[1], g[2]}, nearest({g[1], g[2]}), 10}), keep.insert({g[1], g[2]});

    for (const Fixed& f : fixed)
        if (!board.PlaceFixed(f.at, f.net, f.kind))
            throw std::runtime_error("main board: square (" + std::to_string(f.at.x) + ", " +
                                     std::to_string(f.at.y) + ") touches another");
    for (const Border& b : kBorders)
        PlaceBorder(board, b);
    for (int kind = 180; kind <= 254; ++kind) {
        const auto [map, landing] = WarpPlace(kind);
        if (map == 0) PlaceBeside(board, landing, static_cast<std::uint16_t>(kind));
    }
    JoinNetworks(board, fixed, 6, seeds);

    // The shops stand on their squares; every area has the four boxes once, the first area also
    // both casino tables, the special box and the empty square.
    const std::vector<std::uint16_t> boxes{40, 41, 42, 43};
    std::vector<std::uint16_t> firstArea = boxes;
    firstArea.insert(firstArea.end(), {52, 53, 44, 51});
    for (int area = 0; area < 9; ++area)
        AssignKinds(board, area, 0, area == 0 ? firstArea : boxes, keep);
    // The first table's casino stands where the tour shows it; the square the even spread gave it
    // takes that square's kind.
    for (Point p : board.SquaresOf(0))
        if (board.KindAt(p) == 52) board.SetKind(p, board.KindAt(kCasinoSquare));
    board.SetKind(kCasinoSquare, 52);
    AddMissingDispatchKinds(board, 0, keep, firstArea);
    if (board.RoleAt(kMysterySquare) != BoardLayout::Square)
        throw std::runtime_error("main board: no square where the tour shows the Mystery Space");
    board.SetKind(kMysterySquare, 42);
    return board;
}

BoardLayout BuildDungeon(int map) {
    std::vector<Fixed> fixed;
    std::set<std::pair<int, int>> keep;
    const auto add = [&](Point p, std::uint16_t kind, bool ordinary) {
        if (std::any_of(fixed.begin(), fixed.end(), [&](const Fixed& f) { return f.at == p; })) return;
        fixed.push_back({p, 0, kind});
        if (ordinary) keep.insert({p.x, p.y});
    };
    for (const Warp& w : kWarps)
        if (w.map == map && w.x != 0) add({w.x, w.y}, 10, true);
    for (const auto& g : kGoals)
        if (g[0] == map) add({g[1], g[2]}, map == 6 ? 59 : 10, map != 6);
    for (const auto& s : kStorySquares)
        if (s[0] == map) add({s[1], s[2]}, map == 6 ? 51 : 10, map != 6);
    for (const auto& c : kChests)
        if (c[0] == map) add({c[1], c[2]}, 44, false);
    for (const auto& o : kOtherShops)
        if (o[0] == map) add({o[1], o[2]}, static_cast<std::uint16_t>(o[4]), false);
    if (map == 6)
        for (const auto& t : kTourSquares)
            add({t[0], t[1]}, static_cast<std::uint16_t>(t[2]), false);
    int columns = 26, rows = 26;
    for (const Fixed& f : fixed)
        columns = std::max(columns, f.at.x + 7), rows = std::max(rows, f.at.y + 7);
    BoardLayout board(columns, rows);
    if (fixed.empty()) fixed.push_back({{columns / 2, rows / 2}, 0, 10});
    for (const Fixed& f : fixed)
        if (!board.PlaceFixed(f.at, 0, f.kind))
            throw std::runtime_error("map " + std::to_string(map) + ": square (" + std::to_string(f.at.x) +
                                     ", " + std::to_string(f.at.y) + ") touches another");
    for (int kind = 180; kind <= 254; ++kind) {
        const auto [where, landing] = WarpPlace(kind);
        if (where == map) PlaceBeside(board, landing, static_cast<std::uint16_t>(kind));
    }
    JoinNetworks(board, fixed, 5, {{fixed.front().at, 0}});
    // Some roads of the dungeons run one way; every square stays reachable from every entry.
    std::vector<Point> entries;
    for (const Fixed& f : fixed)
        entries.push_back(f.at);
    board.MakeOneWayRoads(4, entries);
    std::vector<std::uint16_t> specials{40, 41, 42, 43};
    if (map == 6) specials.push_back(58);
    AssignKinds(board, 0, map, specials, keep);
    return board;
}

// The cell atlas: 32 tiles of 24 x 24 pixels, 8 by 4. Every kind of square that the square
// dispatch tells apart has its own tile: its colour and a symbol.
enum Tile {
    Ground,
    RoadH,
    RoadV,
    Cross,
    Plain,
    Village,
    Castle,
    ArmsShop,
    Church,
    Bank,
    ItemBox,
    WarpTile,
    Casino,
    Lair,
    Swamp,
    Damage,
    Nothing,
    Water0 = 17,
    Water1,
    Water2,
    Water3,
    Water4,
    Water5,
    MagicBox,
    RedBox,
    MoneyBox,
    SpecialBox,
    ItemShop,
    MagicShop,
    Inn,
    // A see-through tile: the cloud layer's sky between its clouds.
    Clear = 31
};

Tile TileOf(BoardLayout::Role role, std::uint16_t kind) {
    switch (role) {
    case BoardLayout::Empty:
        return Ground;
    case BoardLayout::RoadH:
        return RoadH;
    case BoardLayout::RoadV:
        return RoadV;
    case BoardLayout::Cross:
        return Cross;
    default:
        break;
    }
    if (kind >= 180) return WarpTile;
    if (kind >= 120) return Village;
    if (kind >= 110) return Bank;
    if (kind >= 100) return Church;
    if (kind >= 90) return Inn;
    if (kind >= 80) return MagicShop;
    if (kind >= 70) return ItemShop;
    if (kind >= 60) return ArmsShop;
    if (kind == 59) return Lair;
    if (kind == 52 || kind == 53) return Casino;
    if (kind == 51) return Nothing;
    if (kind == 50) return Castle;
    if (kind == 40) return ItemBox;
    if (kind == 41) return MagicBox;
    if (kind == 42) return RedBox;
    if (kind == 43) return MoneyBox;
    if (kind == 44) return SpecialBox;
    if (kind == 15) return Swamp;
    if (kind == 20 || kind == 34) return Damage;
    return Plain;
}

struct Rgb {
    std::uint8_t r, g, b;
};

// The symbol of each square tile, drawn two pixels a cell in the tile's middle.
struct TileSymbol {
    Tile tile;
    const DataGen::SquareSymbol& symbol;
};
const std::array<TileSymbol, 18> kSymbols{{
    {Village, DataGen::kVillageSymbol},
    {Castle, DataGen::kCastleSymbol},
    {ArmsShop, DataGen::kArmsShopSymbol},
    {ItemShop, DataGen::kItemShopSymbol},
    {MagicShop, DataGen::kMagicShopSymbol},
    {Inn, DataGen::kInnSymbol},
    {Church, DataGen::kChurchSymbol},
    {Bank, DataGen::kBankSymbol},
    {ItemBox, DataGen::kItemBoxSymbol},
    {MagicBox, DataGen::kMagicBoxSymbol},
    {RedBox, DataGen::kRedBoxSymbol},
    {MoneyBox, DataGen::kMoneyBoxSymbol},
    {SpecialBox, DataGen::kSpecialBoxSymbol},
    {WarpTile, DataGen::kWarpTileSymbol},
    {Casino, DataGen::kCasinoSymbol},
    {Lair, DataGen::kLairSymbol},
    {Swamp, DataGen::kSwampSymbol},
    {Damage, DataGen::kDamageSymbol},
}};

Bytes AtlasPixels(bool dungeon) {
    constexpr int kTile = 24, kWidth = 8 * kTile, kHeight = 4 * kTile;
    Bytes pixels(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    const Rgb ground = dungeon ? Rgb{40, 36, 48} : Rgb{72, 140, 64};
    const std::array<Rgb, 32> fill{{
        ground,         {200, 180, 120}, {200, 180, 120}, {200, 180, 120}, {230, 230, 220}, // 0-4
        {240, 200, 80}, {250, 250, 250}, {70, 110, 170},  {250, 220, 240}, {250, 210, 60},  // 5-9
        {230, 120, 30}, {150, 80, 220},  {240, 60, 160},  {60, 0, 0},      {90, 110, 40},   // 10-14
        {220, 40, 40},  {120, 120, 120}, {40, 90, 200},   {50, 100, 210},  {60, 110, 220},  // 15-19
        {50, 100, 210}, {40, 90, 200},   {60, 120, 230},  {120, 60, 200},  {200, 20, 30},   // 20-24
        {250, 190, 30}, {40, 70, 160},   {50, 160, 90},   {80, 50, 150},   {230, 150, 90},  // 25-29
    }};
    for (int t = 0; t < 32; ++t) {
        const int ox = (t % 8) * kTile, oy = (t / 8) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                Rgb c = fill[static_cast<std::size_t>(t)];
                if (t == 0 && c.r == 0 && c.g == 0) c = ground;
                const bool roadH = (t == RoadH || t == Cross) && y >= 8 && y < 16;
                const bool roadV = (t == RoadV || t == Cross) && x >= 8 && x < 16;
                if (t == RoadH || t == RoadV || t == Cross) c = (roadH || roadV) ? fill[RoadH] : ground;
                const bool squareTile = (t >= Plain && t <= Nothing) || t >= MagicBox;
                if (squareTile && (x < 2 || y < 2 || x >= kTile - 2 || y >= kTile - 2)) c = {30, 30, 30};
                if (t >= Water0 && t <= Water5 && ((x + y + t) % 6 == 0)) c = {200, 220, 255};
                for (const TileSymbol& s : kSymbols) {
                    if (s.tile != t || x < 2 || y < 2 || x >= 22 || y >= 22) continue;
                    const char ink = s.symbol.rows[static_cast<std::size_t>((y - 2) / 2)][(x - 2) / 2];
                    if (ink == '#') c = {s.symbol.ink.r, s.symbol.ink.g, s.symbol.ink.b};
                    if (ink == '+') c = {s.symbol.light.r, s.symbol.light.g, s.symbol.light.b};
                }
                const std::size_t i = static_cast<std::size_t>(((oy + y) * kWidth + ox + x) * 4);
                pixels[i] = c.r, pixels[i + 1] = c.g, pixels[i + 2] = c.b,
                pixels[i + 3] = t == Clear ? 0 : 255;
            }
        }
    }
    return pixels;
}

std::vector<DataGen::Part> AtlasParts() {
    std::vector<DataGen::Part> parts;
    for (int t = 0; t < 32; ++t) {
        const float x = static_cast<float>((t % 8) * 24), y = static_cast<float>((t / 8) * 24);
        parts.push_back({x, y, 24, 24, x / 192.0f, y / 96.0f, (x + 24) / 192.0f, (y + 24) / 96.0f});
    }
    return parts;
}

// Cells: 0-31 show their tile; the cells that the board's animation tables name show water.
Bytes CellTable(std::uint32_t count, std::int16_t blend) {
    Bytes out;
    DataGen::Append(out, count);
    DataGen::Append(out, std::uint16_t{24});
    DataGen::Append(out, std::uint16_t{24});
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t part = static_cast<std::uint16_t>(i < 32 ? i : Water0 + (i % 6));
        DataGen::Append(out, part);
        DataGen::Append(out, std::uint16_t{0});
        DataGen::Append(out, std::uint16_t{0});
        DataGen::Append(out, static_cast<std::uint16_t>(i == RoadV ? 0 : 0));
        DataGen::Append(out, std::uint16_t{0});
        DataGen::Append(out, blend);
    }
    return out;
}

Bytes MapFile(const Bytes& image, std::uint32_t cells, std::int16_t blend, int columns, int rows,
              const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries) {
    DataGen::ChunkList inner;
    inner.Add("Texture", image).Add("Parts", DataGen::PartsPayload(AtlasParts()));
    Bytes map;
    DataGen::Append(map, static_cast<std::uint16_t>(columns));
    DataGen::Append(map, static_cast<std::uint16_t>(rows));
    for (const auto& [cell, attribute] : entries) {
        DataGen::Append(map, cell);
        DataGen::Append(map, attribute);
    }
    Bytes convert;
    DataGen::Append(convert, std::int32_t{1});
    return DataGen::ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", CellTable(cells, blend))
        .Add("Map", map)
        .End();
}

std::string MapName(int kind) {
    char name[8];
    std::snprintf(name, sizeof name, "F_%02d", kind);
    return name;
}

} // namespace BoardMapsLocal

DataGen::BoardLayout DataGen::MainBoardLayout() {
    return BoardMapsLocal::BuildMainBoard();
}

MASU_DATAGEN(BoardMaps) {
    using namespace DataGen;
    const Bytes fieldImage = ImageDescriptor(kRgba8 | kPngBit, 192, 96,
                                             EncodePng(BoardMapsLocal::AtlasPixels(false), 192, 96, true));
    const Bytes dungeonImage = ImageDescriptor(kRgba8 | kPngBit, 192, 96,
                                               EncodePng(BoardMapsLocal::AtlasPixels(true), 192, 96, true));
    const BoardLayout main = BoardMapsLocal::BuildMainBoard();
    for (int kind = 0; kind < BoardMapsLocal::kMaps; ++kind) {
        const BoardLayout board = kind < 4 ? main : BoardMapsLocal::BuildDungeon(kind);
        std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
        for (int y = 0; y < board.Rows(); ++y) {
            for (int x = 0; x < board.Columns(); ++x) {
                const BoardMapsLocal::Point p{x, y};
                std::uint16_t cell = BoardMapsLocal::TileOf(board.RoleAt(p), board.KindAt(p));
                // Water with animated cells in the empty land of the main board.
                if (kind < 4 && cell == BoardMapsLocal::Ground && (x * 7 + y * 3) % 29 == 0)
                    cell = (x + y) % 2 ? 68 : 69;
                entries.push_back({cell, board.KindAt(p)});
            }
        }
        ctx.Write("/Field/Map/" + BoardMapsLocal::MapName(kind) + "_MD_00.mpd",
                  BoardMapsLocal::MapFile(kind < 4 ? fieldImage : dungeonImage, 288, 0, board.Columns(),
                                          board.Rows(), entries));
        if (kind == 1 || kind == 6) continue;
        // Clouds: a small see-through map drawn half transparent over the board, clear between its
        // clouds (a ground tile there would wash the whole board, its squares and houses, in green).
        std::vector<std::pair<std::uint16_t, std::uint16_t>> cloud;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                cloud.push_back({static_cast<std::uint16_t>((x * 3 + y * 5) % 7 == 0 ? BoardMapsLocal::Water3
                                                                                     : BoardMapsLocal::Clear),
                                 0});
        ctx.Write("/Field/Map/" + BoardMapsLocal::MapName(kind) + "_MD_01.mpd",
                  BoardMapsLocal::MapFile(kind < 4 ? fieldImage : dungeonImage, 32, 0, 8, 8, cloud));
    }
}
