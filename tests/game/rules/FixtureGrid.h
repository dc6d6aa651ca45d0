// Board grids drawn as text for the search and square tests: '.' no road, '-' '|' '+' two-way
// road, '^' 'v' '<' '>' one-way roads entered only moving up, down, left, right, and a letter a
// square (kind 10 unless the test gives it another). Squares are named by their letter.
#pragma once

#include "support/RoadPicture.h"

#include "game/rules/BoardCells.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace RulesTest {

class FixtureGrid {
public:
    explicit FixtureGrid(std::vector<std::string> rows) : m_rows(std::move(rows)) {
        m_columns = static_cast<int>(m_rows.front().size());
        for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
            for (int c = 0; c < m_columns; ++c) {
                const char ch = m_rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                auto kind = static_cast<std::uint16_t>(TestSupport::RoadKindOf(ch));
                if (kind == 0 && ch >= 'A' && ch <= 'Z') {
                    kind = 10;
                    m_squares[ch] = {c, r};
                }
                m_cells.push_back(kind);
            }
        }
    }
    // An empty grid of a size (for squares placed by coordinates).
    FixtureGrid(int columns, int rows) : m_columns(columns) {
        m_rows.assign(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
        m_cells.assign(static_cast<std::size_t>(columns * rows), 0);
    }

    Game::BoardCells Cells() { return {m_cells.data(), m_columns, static_cast<int>(m_rows.size())}; }
    std::pair<int, int> At(char square) const { return m_squares.at(square); }
    void SetKind(char square, std::uint16_t kind) { Cells().Set(At(square).first, At(square).second, kind); }
    // The letter of a cell position (row * columns + column), '?' for none.
    char NameOf(std::int32_t position) const {
        for (const auto& [name, at] : m_squares)
            if (at.second * m_columns + at.first == position) return name;
        return '?';
    }

private:
    std::vector<std::string> m_rows;
    int m_columns = 0;
    std::vector<std::uint16_t> m_cells;
    std::map<char, std::pair<int, int>> m_squares;
};

} // namespace RulesTest
