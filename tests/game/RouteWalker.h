// RouteWalker: a person at the keyboard who walks a piece along the roads of one map towards a
// goal square, one direction press a step.
//
// The walk's first direction is the one among those whose walk of the steps left (never turning
// straight back, which would take a step back) ends nearest the goal; without a goal (or where the
// goal is none, {-1, -1}) the first road along which the steps left can all be walked. It follows
// the piece's squares itself to know which way is back: call Follow every frame, then Next for the
// button of the step to press.
#pragma once

#include "game/Milestone3Setup.h"
#include "game/rules/BoardCells.h"
#include "game/walk/CoPlMove.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace Milestone3 {

class RouteWalker {
public:
    struct Square {
        int x = -1, y = -1;
        auto operator<=>(const Square&) const = default;
    };

    RouteWalker(const Game::BoardCells& cells, Square goal) : m_cells(cells), m_steps(StepsTo(goal)) {}

    // The steps a walk from s needs to reach the goal, or -1 when it cannot be reached.
    int StepsFrom(Square s) const {
        const auto it = m_steps.find(s);
        return it == m_steps.end() ? -1 : it->second;
    }

    // The square a step from s in direction d (up, down, left, right) leads to along the road, or
    // none ({-1, -1}). One-way road cells let a piece through in their own direction only.
    Square Step(Square s, int d) const {
        int x = s.x + kDx[std::size_t(d)], y = s.y + kDy[std::size_t(d)];
        const int first = m_cells.At(x, y);
        if (first != 1 && first != kOneWay[std::size_t(d)] && first < 10) return {};
        while (m_cells.At(x, y) != 0 && m_cells.At(x, y) < 10)
            x += kDx[std::size_t(d)], y += kDy[std::size_t(d)];
        return m_cells.At(x, y) >= 10 ? Square{x, y} : Square{};
    }

    // Follows the piece: walk is the walk when it waits for a press (null while the piece moves or
    // between walks), here the piece's square. A new walk starts a new path.
    void Follow(const std::shared_ptr<Game::CoPlMove>& walk, Square here) {
        if (walk && walk != m_walk) {
            m_walk = walk;
            m_last = here;
            m_path.clear();
            return;
        }
        if (!m_walk || here == m_last) return;
        for (int d = 0; d < 4; ++d)
            if (Step(m_last, d) == here) {
                if (!m_path.empty() && m_path.back() == (d ^ 1))
                    m_path.pop_back();
                else
                    m_path.push_back(d);
                break;
            }
        m_last = here;
    }

    // The square a press of a direction button leads to from s, or none.
    Square Target(Square s, std::uint32_t button) const {
        for (int d = 0; d < 4; ++d)
            if (kDirection[std::size_t(d)] == button) return Step(s, d);
        return {};
    }

    // A square the piece may not stop on now (a closed shop, say): walks no longer end there.
    void Refuse(Square s) { m_refused.insert(s); }

    // The button of the next step of a walk with `left` steps from here; cancel (a step back) when
    // no road leads on.
    std::uint32_t Next(Square here, int left) const {
        int nearest = 0;
        const int back = m_path.empty() ? -1 : m_path.back() ^ 1;
        const int d = Towards(here, back, left, nearest);
        return d >= 0 ? kDirection[std::size_t(d)] : kCancel;
    }

private:
    static constexpr std::array<int, 4> kDx{0, 0, -1, 1}, kDy{-1, 1, 0, 0}, kOneWay{2, 3, 4, 5};
    static constexpr std::array<std::uint32_t, 4> kDirection{kUp, kDown, kLeft, kRight};
    static constexpr int kFar = 1000;

    std::map<Square, int> StepsTo(Square goal) const {
        std::map<Square, int> steps;
        if (goal.x < 0) return steps;
        steps[goal] = 0;
        for (bool changed = true; changed;) {
            changed = false;
            for (int y = 0; y < m_cells.rows; ++y)
                for (int x = 0; x < m_cells.columns; ++x)
                    for (int d = 0; d < 4 && m_cells.At(x, y) >= 10; ++d) {
                        const auto to = steps.find(Step({x, y}, d));
                        if (to == steps.end()) continue;
                        const auto here = steps.find({x, y});
                        if (here == steps.end() || here->second > to->second + 1)
                            steps[{x, y}] = to->second + 1, changed = true;
                    }
        }
        return steps;
    }

    int Towards(Square from, int back, int left, int& nearest) const {
        if (m_steps.empty()) {
            // No goal: the first road along which the steps left can all be walked (a road into a
            // dead end would only be walked back, and the next walk would take it again), else the
            // first road that leads on.
            std::map<std::tuple<Square, int, int>, bool> known;
            int first = -1;
            for (int d = 0; d < 4; ++d) {
                const Square to = Step(from, d);
                if (d == back || to.x < 0) continue;
                if (WalksOn(to, d ^ 1, left - 1, known)) return d;
                if (first < 0) first = d;
            }
            // Every road on from here ends the walk where the piece may not stop (a closed shop): a
            // step back, to try another road with one step more; from the walk's first square, any road.
            return m_path.empty() ? first : -1;
        }
        if (left == 0) {
            const int steps = StepsFrom(from);
            nearest = steps < 0 ? kFar : steps;
            return -1;
        }
        int best = -1;
        nearest = kFar * 100;
        for (int d = 0; d < 4; ++d) {
            const Square to = Step(from, d);
            if (d == back || to.x < 0) continue;
            int reached = 0;
            Towards(to, d ^ 1, left - 1, reached);
            if (reached < nearest) nearest = reached, best = d;
        }
        return best;
    }

    // Whether `left` steps can be walked from `from` without turning straight back.
    bool WalksOn(Square from, int back, int left, std::map<std::tuple<Square, int, int>, bool>& known) const {
        if (left <= 0) return !m_refused.count(from);
        const auto key = std::make_tuple(from, back, left);
        if (const auto it = known.find(key); it != known.end()) return it->second;
        bool on = false;
        for (int d = 0; d < 4 && !on; ++d) {
            const Square to = Step(from, d);
            on = d != back && to.x >= 0 && WalksOn(to, d ^ 1, left - 1, known);
        }
        return known[key] = on;
    }

    const Game::BoardCells& m_cells;
    std::map<Square, int> m_steps;
    std::shared_ptr<Game::CoPlMove> m_walk;
    Square m_last;
    std::vector<int> m_path;
    std::set<Square> m_refused;
};

} // namespace Milestone3
