/*
 * Collects the settings of a fixture game and turns them into a game state. The setters only store
 * values and return the record, so that calls can be chained; the running game is untouched until
 * a Scope is made. Build makes a fresh state at each call, and Scope makes such a state current
 * and puts the globals back afterwards.
 */
#include "support/BoardRecord.h"

#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/FinalBoss.h"
#include "random/CRandom.h"

namespace TestSupport {

BoardRecord& BoardRecord::Human(int pad, int type) {
    FixturePlayer player;
    player.padSlot = pad;
    player.type = type;
    return Add(player);
}

BoardRecord& BoardRecord::Computer(unsigned com, GameWork::PlayerParam::ComType comType, int type) {
    FixturePlayer player;
    player.com = com;
    player.comType = comType;
    player.type = type;
    return Add(player);
}

BoardRecord& BoardRecord::Add(const FixturePlayer& player) {
    m_players.push_back(player);
    return *this;
}

BoardRecord& BoardRecord::Story(int story) {
    m_story = story;
    return *this;
}

BoardRecord& BoardRecord::VillainWaits() {
    m_villainWaits = true;
    return *this;
}

BoardRecord& BoardRecord::Calendar(int week, int day, int season) {
    m_week = week;
    m_day = day;
    m_season = season;
    return *this;
}

BoardRecord& BoardRecord::CurrentPlayer(int player) {
    m_currentPlayer = player;
    return *this;
}

BoardRecord& BoardRecord::Seed(std::int32_t seed) {
    m_seed = seed;
    return *this;
}

BoardRecord& BoardRecord::Online(int online) {
    m_online = online;
    return *this;
}

BoardRecord& BoardRecord::HelpMode(bool on) {
    m_helpMode = on;
    return *this;
}

std::unique_ptr<GameWork::GameState> BoardRecord::Build() const {
    auto state = std::make_unique<GameWork::GameState>();
    GameWork::WorldRecord& world = state->world;
    // -1 means no controlling player, the same default that DefaultStatus gives the players.
    for (auto& enemy : world.enemies)
        enemy.m_param.p.status[29] = -1;
    if (m_villainWaits) {
        GameWork::Param& villain = world.enemies[Game::kBossRecord].m_param.p;
        villain.hp = villain.max_hp = 30;
        villain.map = 6;
        villain.cx = 13;
        villain.cy = 9;
        world.turn.event = 1;
    }
    world.currentPlayer = m_currentPlayer;
    world.turn.story = m_story;
    world.turn.week = m_week;
    world.turn.day = m_day;
    world.turn.season = m_season;
    world.gameLevel = 0;
    // Players enter the state in the order they were added, so CurrentPlayer(1) names the second
    // one.
    for (const FixturePlayer& fixture : m_players) {
        GameWork::Player player(fixture.type, 0);
        GameWork::PlayerParam& param = player.m_param;
        param.com = fixture.com;
        param.p_com = fixture.com;
        param.comType = fixture.comType;
        param.pad_slot = fixture.padSlot;
        param.p.status = fixture.status;
        param.p.money = fixture.money;
        param.p.cx = fixture.x;
        param.p.cy = fixture.y;
        param.rev_x = fixture.x;
        param.rev_y = fixture.y;
        param.netPlayerId = fixture.netPlayerId;
        param.memberState = fixture.departure;
        state->players.push_back(player);
    }
    state->options.m_help = m_helpMode ? GameWork::Est::On : GameWork::Est::Off;
    // Each build gets a generator of its own, so two builds of one record start from the same
    // seed.
    state->random = std::make_shared<CRandom>(m_seed);
    return state;
}

// m_state must stay declared before m_scope, which is made from the built state; members die in
// reverse order, so the state outlives the scope. The old globals are read here, before the body
// overwrites OnlineGame.
BoardRecord::Scope::Scope(const BoardRecord& record)
    : m_state(record.Build()), m_scope(*m_state), m_previousOnline(Game::OnlineGame),
      m_previousAreas(Game::AreaIndex), m_previousFirstVillage(Game::AreaFirstVillage) {
    Game::OnlineGame = record.m_online;
}

// This body runs before the members are destroyed: the globals are put back first, then m_scope
// ends, and m_state frees the state last.
BoardRecord::Scope::~Scope() {
    Game::OnlineGame = m_previousOnline;
    Game::AreaIndex = m_previousAreas;
    Game::AreaFirstVillage = m_previousFirstVillage;
}

} // namespace TestSupport
