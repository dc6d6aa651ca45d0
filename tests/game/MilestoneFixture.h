// A whole game of four computer players through the real turn cycle: the record, the run turn by
// turn under a frame budget, the digest of the game record between turns, and the square kinds of
// a board map read from the data folder.
#pragma once

#include "game/TurnCycleFixture.h"

#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardCells.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"
#include "graphics/resource/CChunk.h"
#include "graphics/resource/ResourceFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace Milestone {

// The game record as a turn starts, with the calendar and the player about to act.
struct TurnStart {
    int week = 0;
    int day = 0;
    int player = 0;
    std::array<std::uint8_t, 16> digest{};
};

// What a run leaves: entry k of turns is taken as turn k starts (so entry k + 1 holds the record
// after turn k), and the game's random generator at the end.
struct RunRecord {
    std::vector<TurnStart> turns;
    CRandom::State random{};
};

inline std::string Hex(const std::array<std::uint8_t, 16>& digest) {
    std::string out;
    char byte[3];
    for (const std::uint8_t b : digest) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        out += byte;
    }
    return out;
}

inline std::string DescribeTurn(const std::vector<TurnStart>& turns, std::size_t k) {
    std::ostringstream out;
    if (k == 0 || k > turns.size()) {
        out << "before the first turn";
    } else {
        const TurnStart& t = turns[k - 1];
        out << "after turn " << k - 1 << " (week " << t.week << ", day " << t.day << ", player " << t.player
            << ")";
    }
    return out.str();
}

// Where two runs part: empty when every turn start holds the same record in both and the runs are
// as long; else the first turn after which they differ.
inline std::string FirstDivergence(const RunRecord& a, const RunRecord& b) {
    const std::size_t n = std::min(a.turns.size(), b.turns.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (a.turns[k].digest == b.turns[k].digest) continue;
        return "the game records differ " + DescribeTurn(a.turns, k) + ": " + Hex(a.turns[k].digest) +
               " against " + Hex(b.turns[k].digest);
    }
    if (a.turns.size() != b.turns.size())
        return "one run played " + std::to_string(a.turns.size()) + " turn starts, the other " +
               std::to_string(b.turns.size());
    return {};
}

// The ground layer's square kinds of board map `map`, as its file in the data folder holds them.
class MapFile {
public:
    explicit MapFile(int map) {
        const std::string name = QX2D::FieldMap::MapName(map);
        if (name.empty()) return;
        const QX2D::ResourceBytes bytes = QX2D::ReadResource("/Field/Map/" + name + "_MD_00.mpd");
        if (!bytes) return;
        const CChunk::Result chunk = CChunk::Find(bytes.data, bytes.size, "Map");
        if (!chunk.found || chunk.size < 4) return;
        const int columns = chunk.data[0] | chunk.data[1] << 8, rows = chunk.data[2] | chunk.data[3] << 8;
        if (chunk.size < 4 + static_cast<std::size_t>(columns * rows) * 4) return;
        for (std::size_t i = 0; i < static_cast<std::size_t>(columns * rows); ++i)
            m_kinds.push_back(
                static_cast<std::uint16_t>(chunk.data[4 + i * 4 + 2] | chunk.data[4 + i * 4 + 3] << 8));
        m_cells = {m_kinds.data(), columns, rows};
    }
    MapFile(const MapFile&) = delete;
    MapFile& operator=(const MapFile&) = delete;
    const Game::BoardCells& Cells() const { return m_cells; }

private:
    std::vector<std::uint16_t> m_kinds;
    Game::BoardCells m_cells;
};

// Counts the turns the turn cycle starts and takes the game record's digest as each starts, before
// the turn's set-up runs; forwards to the set-up that is installed.
class TurnStarts {
public:
    explicit TurnStarts(RunRecord& record)
        : m_scope(Game::Makers::initTurn, [&record, f = Game::Makers::initTurn.Get()](
                                              GameWork::Param* param, GameWork::PlayerParam* player) {
              const GameWork::WorldRecord& world = GameWork::World();
              record.turns.push_back({world.turn.week, world.turn.day, world.currentPlayer,
                                      GameWork::StateDigest(GameWork::CurrentState())});
              return f(param, player);
          }) {}

private:
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_scope;
};

} // namespace Milestone
