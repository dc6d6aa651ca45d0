// A whole game of four computer players through the real turn cycle: the record, the run turn by
// turn under a frame budget, the digest of the game record between turns, the players' pieces and
// the battles of the game, and the square kinds of a board map read from the data folder.
#pragma once

#include "game/TurnCycleFixture.h"

#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleScene.h"
#include "battle/rules/state/PL_ODER.h"
#include "battle/state/DamageNumber.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/window/PanelDrawRecord.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardCells.h"
#include "game/rules/Fighters.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"
#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/ResourceFile.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Milestone {

constexpr int kMaxPlayers = 4;

// A player's piece and life as a turn starts.
struct PieceAtTurn {
    int hp = 0;
    int deadTurns = 0; // status entry 0: the turns left out of play
    int map = 0;
    unsigned cx = 0, cy = 0;
    unsigned revX = 0, revY = 0;
    bool operator==(const PieceAtTurn&) const = default;
};

// The game record as a turn starts, with the calendar, the player about to act and every piece.
struct TurnStart {
    int week = 0;
    int day = 0;
    int player = 0;
    std::array<std::uint8_t, 16> digest{};
    std::array<PieceAtTurn, kMaxPlayers> pieces{};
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

// A line that names the game a run played: its turn starts, the game record at the last one and
// the generator at the end, with extra appended. Printed by the milestone tests so that a change
// meant to leave the games alone can be checked against the figures of a build before it.
inline std::string Fingerprint(const RunRecord& run, const std::string& extra = {}) {
    std::ostringstream out;
    out << run.turns.size() << " turn starts, last record "
        << (run.turns.empty() ? std::string("-") : Hex(run.turns.back().digest)) << ", generator "
        << run.random.state << "/" << run.random.counter;
    if (!extra.empty()) out << ", " << extra;
    return out.str();
}

inline void PrintFingerprint(const std::string& name, const RunRecord& run, const std::string& extra = {}) {
    std::printf("[ game     ] %s: %s\n", name.c_str(), Fingerprint(run, extra).c_str());
    std::fflush(stdout);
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
              TurnStart start{world.turn.week, world.turn.day, world.currentPlayer,
                              GameWork::StateDigest(GameWork::CurrentState())};
              for (int i = 0; i < std::min(GameWork::GetPlayerCount(), kMaxPlayers); ++i) {
                  const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
                  start.pieces[std::size_t(i)] = {pp.p.hp, pp.p.status[0], pp.p.map, pp.p.cx,
                                                  pp.p.cy, pp.rev_x,       pp.rev_y};
              }
              record.turns.push_back(start);
              return f(param, player);
          }) {}

private:
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_scope;
};

// One battle the board started: in which turn (an index of RunRecord::turns: the battle came
// during the turn that entry starts), among which fighters (0-3 the players, 4 and up enemy
// records), the end codes it reported (one when it ended once), and the players who had hp at its
// start and none when it ended; and from the panels' draw record, the most status windows (panels
// with an HP meter) and HP meters drawn in one frame until its end.
struct BattleRecord {
    std::size_t turn = 0;
    std::vector<int> fighters;
    std::vector<int> endCodes;
    std::vector<int> fallen;
    int statusWindows = 0;
    int meters = 0;
    // The floating numbers the battle showed and the frames they were drawn in, on whichever device.
    int numbersShown = 0;
    int numberDraws = 0;

    bool operator==(const BattleRecord&) const = default;
    int Players() const {
        std::vector<int> players;
        for (const int f : fighters)
            if (f >= 0 && f < kMaxPlayers && std::find(players.begin(), players.end(), f) == players.end())
                players.push_back(f);
        return int(players.size());
    }
    bool AgainstMonster() const {
        return std::any_of(fighters.begin(), fighters.end(), [](int f) { return Game::IsEnemyFighter(f); });
    }
    std::string Describe() const {
        std::ostringstream out;
        out << "battle of turn " << turn << " among";
        for (const int f : fighters)
            out << " " << f;
        out << ", end codes";
        for (const int c : endCodes)
            out << " " << c;
        out << ", status windows " << statusWindows;
        if (!fallen.empty()) out << ", fallen";
        for (const int p : fallen)
            out << " " << p;
        return out.str();
    }
};

// Records every battle the board starts and the end report of each, for its lifetime; forwards to
// the battle and the end report that are installed.
class BattleLog {
public:
    explicit BattleLog(const RunRecord& run)
        : m_state(std::make_shared<State>()),
          m_battle(Battle::Makers::battle,
                   [state = m_state, &run,
                    f = Battle::Makers::battle.Get()](int count, const Battle::FighterList& list) {
                       BattleRecord battle;
                       battle.turn = run.turns.empty() ? 0 : run.turns.size() - 1;
                       for (int i = 0; i < count && i < Battle::kMaxBattleFighters; ++i)
                           battle.fighters.push_back(list[std::size_t(i)]);
                       battle.numbersShown = -Battle::DamageNumbersShown();
                       battle.numberDraws = -Battle::DamageNumberDraws();
                       state->battles.push_back(battle);
                       QXFramework::PanelDrawRecord::ResetMost();
                       state->hpAtStart.fill(0);
                       for (const int fighter : battle.fighters)
                           if (fighter >= 0 && fighter < kMaxPlayers)
                               state->hpAtStart[std::size_t(fighter)] =
                                   GameWork::GetPlayerParam(fighter).p.hp;
                       return f(count, list);
                   }),
          m_end(Battle::Makers::battleEnd, [state = m_state, f = Battle::Makers::battleEnd.Get()](
                                               int endCode, const Battle::PL_ODER& order) {
              if (state->battles.empty()) state->battles.emplace_back();
              BattleRecord& battle = state->battles.back();
              // A battle that ends twice counts its numbers up to its first end.
              if (battle.endCodes.empty()) {
                  battle.numbersShown += Battle::DamageNumbersShown();
                  battle.numberDraws += Battle::DamageNumberDraws();
              }
              battle.endCodes.push_back(endCode);
              battle.statusWindows = QXFramework::PanelDrawRecord::Most().statusPanels;
              battle.meters = QXFramework::PanelDrawRecord::Most().meters;
              for (const int fighter : battle.fighters) {
                  if (fighter < 0 || fighter >= kMaxPlayers) continue;
                  if (state->hpAtStart[std::size_t(fighter)] <= 0) continue;
                  if (GameWork::GetPlayerParam(fighter).p.hp != 0) continue;
                  if (std::find(battle.fallen.begin(), battle.fallen.end(), fighter) == battle.fallen.end())
                      battle.fallen.push_back(fighter);
              }
              f(endCode, order);
          }) {}

    const std::vector<BattleRecord>& Battles() const { return m_state->battles; }

private:
    struct State {
        std::vector<BattleRecord> battles;
        std::array<int, kMaxPlayers> hpAtStart{};
    };
    std::shared_ptr<State> m_state;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope m_battle;
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end;
};

// A player found dead as turn `turn` starts (an index of RunRecord::turns) who was alive as the
// turn before started: hp gone, or turns out of play where there were none.
struct Death {
    std::size_t turn = 0;
    int player = 0;
};

inline std::vector<Death> Deaths(const RunRecord& run) {
    std::vector<Death> deaths;
    for (std::size_t k = 1; k < run.turns.size(); ++k)
        for (int i = 0; i < kMaxPlayers; ++i) {
            const PieceAtTurn& before = run.turns[k - 1].pieces[std::size_t(i)];
            const PieceAtTurn& now = run.turns[k].pieces[std::size_t(i)];
            const bool fell = (before.hp > 0 && now.hp == 0) || (before.deadTurns == 0 && now.deadTurns != 0);
            if (fell) deaths.push_back({k, i});
        }
    return deaths;
}

} // namespace Milestone
