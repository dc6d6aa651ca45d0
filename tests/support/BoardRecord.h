// Fixture game records for board tests: players with their character, computer control, pad slot,
// statuses, money and square, the story and the calendar. A Scope makes the built record the
// current game state (with its own random generator of a fixed seed) for its lifetime.
#pragma once

#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace TestSupport {

struct FixturePlayer {
    int type = 0;     // character 0-7
    unsigned com = 0; // 0 human, above 0 a computer player of that level
    GameWork::PlayerParam::ComType comType = GameWork::PlayerParam::ComType::Normal;
    int padSlot = -1;
    // Status words; entry 28 1 = acts automatically, entry 29 the controlling player (-1 none).
    std::array<int, 32> status = DefaultStatus();
    int money = 0;
    // The square (column, row); it is the revival point too, as the start of a new game makes the
    // start square the revival point.
    unsigned x = 13, y = 32;
    std::uint64_t netPlayerId = 0;
    // Online: 0 the member's departure ends the game, positive expected, -1 the member has left.
    int departure = 0;

    static std::array<int, 32> DefaultStatus() {
        std::array<int, 32> s{};
        s[29] = -1;
        return s;
    }
};

class BoardRecord {
public:
    // A human player on a pad (4 the keyboard) / a computer player of a level.
    BoardRecord& Human(int pad, int type = 0);
    BoardRecord& Computer(unsigned com = 1,
                          GameWork::PlayerParam::ComType comType = GameWork::PlayerParam::ComType::Normal,
                          int type = 0);
    BoardRecord& Add(const FixturePlayer& player);
    // The player added i-th, for further changes.
    FixturePlayer& Player(int i) { return m_players.at(static_cast<std::size_t>(i)); }
    BoardRecord& Story(int story);
    // The first area as the opening leaves it: the villain waits in the castle (map 6, square
    // (13, 9)) with 30 hp and his event has begun, so that the turn's boss check brings no boss in.
    BoardRecord& VillainWaits();
    BoardRecord& Calendar(int week, int day, int season = 0);
    BoardRecord& CurrentPlayer(int player);
    BoardRecord& Seed(std::int32_t seed);
    // 1 an online game, 0 any other game.
    BoardRecord& Online(int online);
    // Help Mode's lessons (off unless asked for: the fixtures play games past their lessons).
    BoardRecord& HelpMode(bool on);

    // A new game state holding these records.
    std::unique_ptr<GameWork::GameState> Build() const;

    // The built record as the current game state, and Game::OnlineGame as the record says, until
    // the scope ends. The open areas that a turn cycle works out from the state's story
    // (Game::AreaIndex, Game::AreaFirstVillage) are given back as well when it ends.
    class Scope {
    public:
        explicit Scope(const BoardRecord& record);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        GameWork::GameState& State() { return *m_state; }

    private:
        std::unique_ptr<GameWork::GameState> m_state;
        GameWork::GameStateScope m_scope;
        std::int32_t m_previousOnline;
        std::int32_t m_previousAreas;
        std::int32_t m_previousFirstVillage;
    };

private:
    std::vector<FixturePlayer> m_players;
    int m_story = 0;
    bool m_villainWaits = false;
    int m_week = 1;
    int m_day = 0;
    int m_season = 0;
    int m_currentPlayer = 0;
    std::int32_t m_seed = 12345;
    int m_online = 0;
    bool m_helpMode = false;
};

} // namespace TestSupport
