// Lays out the roads of a board: squares joined by straight road segments, every turn on a square,
// no road cell beside a square it does not lead to, and an empty border. Fixed squares (villages,
// landing squares of warps, goals) keep their positions; each belongs to a network (an area of the
// main board), and a network's squares are joined by routes found breadth-first over candidate
// segments. Networks meet only where a link segment is laid on purpose (the area borders).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace DataGen {

class BoardLayout {
public:
    enum Role : std::uint8_t { Empty, RoadH, RoadV, Cross, Square };

    struct Point {
        int x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    BoardLayout(int columns, int rows) : m_columns(columns), m_rows(rows) {
        m_role.assign(static_cast<std::size_t>(columns * rows), Empty);
        m_kind.assign(m_role.size(), 0);
        m_net.assign(m_role.size(), -1);
        m_connected.assign(m_role.size(), 0);
        m_noCross.assign(m_role.size(), 0);
    }

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    Role RoleAt(Point p) const { return Inside(p) ? m_role[Index(p)] : Empty; }
    int NetAt(Point p) const { return Inside(p) ? m_net[Index(p)] : -1; }
    std::uint16_t KindAt(Point p) const { return Inside(p) ? m_kind[Index(p)] : 0; }
    void SetKind(Point p, std::uint16_t kind) { m_kind[Index(p)] = kind; }
    bool Connected(Point p) const { return m_connected[Index(p)] != 0; }

    // The interior leaves two empty cells on every side.
    bool Interior(Point p) const { return p.x >= 2 && p.y >= 2 && p.x < m_columns - 2 && p.y < m_rows - 2; }

    // A square that the layout must keep; false when it cannot stand there.
    bool PlaceFixed(Point p, int net, std::uint16_t kind) {
        if (!Interior(p) || m_role[Index(p)] != Empty) return false;
        for (Point n : Neighbours(p))
            if (RoleAt(n) != Empty) return false;
        SetSquare(p, net, kind);
        return true;
    }

    // Takes back a square that no road reaches.
    void RemoveSquare(Point p) {
        m_role[Index(p)] = Empty;
        m_kind[Index(p)] = 0;
        m_net[Index(p)] = -1;
        m_connected[Index(p)] = 0;
    }

    // A road cell that no other road may cross (an area border).
    void ProtectCell(Point p) { m_noCross[Index(p)] = 1; }

    // A straight segment from square a to cell b (a square, or a free place for a new one).
    bool CanLay(Point a, Point b, bool allowNewEnd) const {
        const int dx = Sign(b.x - a.x), dy = Sign(b.y - a.y);
        if ((dx != 0) == (dy != 0)) return false;
        const int length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
        if (length < 2 || RoleAt(a) != Square) return false;
        const Role along = dx != 0 ? RoadH : RoadV;
        for (int i = 1; i < length; ++i) {
            const Point c{a.x + dx * i, a.y + dy * i};
            if (!Interior(c)) return false;
            const Role r = m_role[Index(c)];
            // A road cell beside a square would become an exit of that square.
            for (Point n : Side(c, dx, dy))
                if (RoleAt(n) == Square) return false;
            if (r == Empty) continue;
            // A crossing: pieces pass straight through.
            if ((r == RoadH || r == RoadV) && r != along && !m_noCross[Index(c)] && i > 1 && i < length - 1)
                continue;
            return false;
        }
        const Role end = RoleAt(b);
        if (end == Square) return true;
        if (!allowNewEnd || end != Empty || !Interior(b)) return false;
        const Point before{b.x - dx, b.y - dy};
        for (Point n : Neighbours(b))
            if (!(n == before) && RoleAt(n) != Empty) return false;
        return true;
    }

    void Lay(Point a, Point b, int net) {
        const int dx = Sign(b.x - a.x), dy = Sign(b.y - a.y);
        const int length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
        for (int i = 1; i < length; ++i) {
            const std::size_t c = Index(Point{a.x + dx * i, a.y + dy * i});
            if (m_role[c] == Empty) {
                m_role[c] = dx != 0 ? RoadH : RoadV;
                m_kind[c] = 1;
            } else {
                m_role[c] = Cross;
            }
        }
        if (RoleAt(b) == Empty) SetSquare(b, net, 10);
    }

    // Joins square from to a connected square of its network by the route with the fewest
    // segments; false when no route exists.
    bool Route(Point from, int net) {
        Propagate();
        if (m_connected[Index(from)]) return true;
        const std::size_t n = m_role.size();
        std::vector<int> previous(n, -2);
        std::deque<Point> queue;
        previous[Index(from)] = -1;
        queue.push_back(from);
        while (!queue.empty()) {
            const Point p = queue.front();
            queue.pop_front();
            for (const auto& [dx, dy] : kDirections) {
                for (int length = 2; length <= kLongest; ++length) {
                    const Point b{p.x + dx * length, p.y + dy * length};
                    if (!Interior(b)) break;
                    const bool existing = RoleAt(b) == Square;
                    if (existing && !(m_net[Index(b)] == net && m_connected[Index(b)])) {
                        break; // another network's square or one not yet joined blocks the way
                    }
                    if (previous[Index(b)] != -2) {
                        if (RoleAt(b) != Empty) break;
                        continue;
                    }
                    if (!CanLayFromVirtual(p, b, from)) {
                        if (BlocksFurther(p, b)) break;
                        continue;
                    }
                    previous[Index(b)] = static_cast<int>(Index(p));
                    if (existing) return Commit(b, previous, net);
                    queue.push_back(b);
                }
            }
        }
        return false;
    }

    void MarkConnected(Point p) { m_connected[Index(p)] = 1; }

    // Marks every square that existing roads join to a connected square, without passing a
    // protected cell.
    void Propagate() {
        for (bool changed = true; changed;) {
            changed = false;
            for (int y = 0; y < m_rows; ++y) {
                for (int x = 0; x < m_columns; ++x) {
                    if (m_role[Index({x, y})] != Square || !m_connected[Index({x, y})]) continue;
                    for (const auto& [dx, dy] : kDirections) {
                        Point c{x + dx, y + dy};
                        bool blocked = false;
                        while (Inside(c) &&
                               (m_role[Index(c)] == (dx ? RoadH : RoadV) || m_role[Index(c)] == Cross)) {
                            blocked = blocked || m_noCross[Index(c)];
                            c = Point{c.x + dx, c.y + dy};
                        }
                        if (c == Point{x + dx, y + dy} || blocked || RoleAt(c) != Square ||
                            m_connected[Index(c)])
                            continue;
                        m_connected[Index(c)] = 1;
                        changed = true;
                    }
                }
            }
        }
    }

    // Squares of a net in row-major order.
    std::vector<Point> SquaresOf(int net) const {
        std::vector<Point> out;
        for (int y = 0; y < m_rows; ++y)
            for (int x = 0; x < m_columns; ++x)
                if (m_role[Index({x, y})] == Square && m_net[Index({x, y})] == net) out.push_back({x, y});
        return out;
    }

    // Splits long straight roads with a square in the middle where nothing lies beside it.
    void SplitLongRoads(int minimum) {
        for (int y = 0; y < m_rows; ++y) {
            for (int x = 0; x < m_columns; ++x) {
                const Point p{x, y};
                if (m_role[Index(p)] != Square) continue;
                for (const auto& [dx, dy] : std::array<std::pair<int, int>, 2>{{{1, 0}, {0, 1}}}) {
                    int length = 1;
                    while (Inside({x + dx * length, y + dy * length}) &&
                           (m_role[Index({x + dx * length, y + dy * length})] == (dx ? RoadH : RoadV) ||
                            m_role[Index({x + dx * length, y + dy * length})] == Cross))
                        ++length;
                    if (length < minimum || RoleAt({x + dx * length, y + dy * length}) != Square) continue;
                    const Point m{x + dx * (length / 2), y + dy * (length / 2)};
                    if (m_role[Index(m)] == Cross || m_noCross[Index(m)]) continue;
                    bool clear = true;
                    for (Point n : Side(m, dx, dy))
                        if (RoleAt(n) != Empty) clear = false;
                    if (!clear) continue;
                    m_role[Index(m)] = Square;
                    m_kind[Index(m)] = 10;
                    m_net[Index(m)] = m_net[Index(p)];
                    m_connected[Index(m)] = 1;
                }
            }
        }
    }

    // Joins squares of one network that face each other along an empty line, making loops.
    void AddLoops(int longest) {
        for (int y = 0; y < m_rows; ++y) {
            for (int x = 0; x < m_columns; ++x) {
                const Point p{x, y};
                if (m_role[Index(p)] != Square) continue;
                for (const auto& [dx, dy] : std::array<std::pair<int, int>, 2>{{{1, 0}, {0, 1}}}) {
                    for (int length = 2; length <= longest; ++length) {
                        const Point q{x + dx * length, y + dy * length};
                        if (!Interior(q)) break;
                        if (RoleAt(q) == Empty) continue;
                        if (RoleAt(q) == Square && m_net[Index(q)] == m_net[Index(p)] && CanLay(p, q, false))
                            Lay(p, q, m_net[Index(p)]);
                        break;
                    }
                }
            }
        }
    }

    // The square a piece reaches from p going (dx, dy), or p itself when no road leads that way.
    Point Walk(Point p, int dx, int dy) const {
        static constexpr std::uint16_t kOneWay[3][3] = {{0, 2, 0}, {4, 0, 5}, {0, 3, 0}}; // [dy+1][dx+1]
        const Point first{p.x + dx, p.y + dy};
        const std::uint16_t k = KindAt(first);
        if (k == 0 || k >= 10 || (k != 1 && k != 6 && k != kOneWay[dy + 1][dx + 1])) return p;
        Point c = first;
        while (KindAt(c) != 0 && KindAt(c) < 10)
            c = Point{c.x + dx, c.y + dy};
        return KindAt(c) >= 10 ? c : p;
    }

    // How many squares can be reached from the starts over the roads.
    std::size_t CountReachable(const std::vector<Point>& starts) const {
        std::vector<std::uint8_t> seen(m_role.size(), 0);
        std::deque<Point> queue;
        for (Point s : starts)
            if (RoleAt(s) == Square && !seen[Index(s)]) seen[Index(s)] = 1, queue.push_back(s);
        std::size_t count = queue.size();
        while (!queue.empty()) {
            const Point p = queue.front();
            queue.pop_front();
            for (const auto& [dx, dy] : kDirections) {
                const Point q = Walk(p, dx, dy);
                if (q == p || seen[Index(q)]) continue;
                seen[Index(q)] = 1;
                ++count;
                queue.push_back(q);
            }
        }
        return count;
    }

    // Turns every n-th straight road without crossings into a one-way road, in whichever direction
    // keeps every square reachable from the starts; a road that must stay two-way stays so.
    void MakeOneWayRoads(int every, const std::vector<Point>& starts) {
        std::vector<std::size_t> each;
        for (Point s : starts)
            each.push_back(CountReachable({s}));
        const auto keeps = [&] {
            for (std::size_t i = 0; i < starts.size(); ++i)
                if (CountReachable({starts[i]}) != each[i]) return false;
            return true;
        };
        int seen = 0;
        for (int y = 0; y < m_rows; ++y) {
            for (int x = 0; x < m_columns; ++x) {
                const Point p{x, y};
                if (m_role[Index(p)] != Square) continue;
                for (const auto& [dx, dy] : std::array<std::pair<int, int>, 2>{{{1, 0}, {0, 1}}}) {
                    const Point q = Walk(p, dx, dy);
                    if (q == p) continue;
                    const int length = std::abs(q.x - p.x) + std::abs(q.y - p.y);
                    bool plain = length >= 3;
                    for (int i = 1; i < length && plain; ++i)
                        plain = m_role[Index({x + dx * i, y + dy * i})] != Cross &&
                                KindAt({x + dx * i, y + dy * i}) == 1 &&
                                !m_noCross[Index({x + dx * i, y + dy * i})];
                    if (!plain || ++seen % every != 0) continue;
                    // Forward first (right or down), then backward.
                    for (const std::uint16_t kind : {std::uint16_t(dx ? 5 : 3), std::uint16_t(dx ? 4 : 2)}) {
                        for (int i = 1; i < length; ++i)
                            m_kind[Index({x + dx * i, y + dy * i})] = kind;
                        if (keeps()) break;
                        for (int i = 1; i < length; ++i)
                            m_kind[Index({x + dx * i, y + dy * i})] = 1;
                    }
                }
            }
        }
    }

private:
    static constexpr int kLongest = 40;
    static constexpr std::array<std::pair<int, int>, 4> kDirections{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

    static int Sign(int v) { return (v > 0) - (v < 0); }
    bool Inside(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < m_columns && p.y < m_rows; }
    std::size_t Index(Point p) const { return static_cast<std::size_t>(p.y * m_columns + p.x); }
    static std::array<Point, 4> Neighbours(Point p) {
        return {Point{p.x, p.y - 1}, Point{p.x, p.y + 1}, Point{p.x - 1, p.y}, Point{p.x + 1, p.y}};
    }
    static std::array<Point, 2> Side(Point p, int dx, int dy) {
        return dx != 0 ? std::array<Point, 2>{Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}
                       : std::array<Point, 2>{Point{p.x - 1, p.y}, Point{p.x + 1, p.y}};
    }

    void SetSquare(Point p, int net, std::uint16_t kind) {
        m_role[Index(p)] = Square;
        m_kind[Index(p)] = kind;
        m_net[Index(p)] = net;
    }

    // During the search the squares of the route are not laid yet: a segment may start at a place
    // that is still empty.
    bool CanLayFromVirtual(Point a, Point b, Point from) const {
        if (RoleAt(a) == Square) return CanLay(a, b, true);
        auto* self = const_cast<BoardLayout*>(this);
        self->m_role[Index(a)] = Square;
        const bool ok = CanLay(a, b, true);
        self->m_role[Index(a)] = Empty;
        (void)from;
        return ok;
    }

    // Whether a longer segment in the same direction is hopeless too.
    bool BlocksFurther(Point a, Point b) const {
        const Role r = RoleAt(b);
        if (r == Square) return true;
        if (r == RoadH || r == RoadV || r == Cross) {
            const bool horizontal = b.y == a.y;
            if (r == Cross || (horizontal ? r == RoadH : r == RoadV) || m_noCross[Index(b)]) return true;
            return false;
        }
        const int dx = Sign(b.x - a.x), dy = Sign(b.y - a.y);
        for (Point n : Side(b, dx, dy))
            if (RoleAt(n) == Square) return true;
        return false;
    }

    bool Commit(Point end, const std::vector<int>& previous, int net) {
        const auto role = m_role;
        const auto kind = m_kind;
        const auto nets = m_net;
        try {
            return CommitPath(end, previous, net);
        } catch (const std::runtime_error&) {
            m_role = role, m_kind = kind, m_net = nets;
            return false;
        }
    }

    bool CommitPath(Point end, const std::vector<int>& previous, int net) {
        std::vector<Point> path{end};
        for (int i = previous[Index(end)]; i >= 0; i = previous[static_cast<std::size_t>(i)])
            path.push_back(Point{i % m_columns, i / m_columns});
        // path runs from the joined square back to the new one; lay it from the new end.
        for (std::size_t k = path.size() - 1; k > 0; --k) {
            const Point a = path[k], b = path[k - 1];
            if (RoleAt(a) != Square) SetSquare(a, net, 10);
            if (!CanLay(a, b, true)) throw std::runtime_error("route became invalid while laying it");
            Lay(a, b, net);
        }
        for (const Point& p : path)
            m_connected[Index(p)] = 1;
        return true;
    }

    int m_columns, m_rows;
    std::vector<Role> m_role;
    std::vector<std::uint16_t> m_kind;
    std::vector<int> m_net;
    std::vector<std::uint8_t> m_connected;
    std::vector<std::uint8_t> m_noCross;
};

} // namespace DataGen
