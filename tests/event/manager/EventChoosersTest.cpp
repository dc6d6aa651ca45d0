// The event choosers worked through by hand: each case sets up the record, scripts the values of the
// next CRandom draws (by the residues the rule tests) and expects the chosen event and the exact
// number of draws, wasted ones included.
#include "event/manager/EventChoosers.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Treasures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EventChoosersTestLocal {

using GameWork::PlayerParam;
// A condition on the value of one draw.
using Want = std::function<bool(std::uint32_t)>;

// Accepts a draw whose residue modulo m is r. The captures are copies, so the condition outlives
// the call. r has to be below m, because Script would otherwise search for a value that cannot
// occur.
Want Mod(std::uint32_t m, std::uint32_t r) {
    return [m, r](std::uint32_t d) { return d % m == r; };
}
// The losing side of a one-in-m chance: NotZero(32) accepts any draw that Mod(32, 0) rejects.
Want NotZero(std::uint32_t m) {
    return [m](std::uint32_t d) { return d % m != 0; };
}
// Stands for a draw that has to happen but whose value does not matter. Script still steps its
// probe for it, which keeps the conditions after it lined up with the right draws.
Want Any() {
    return [](std::uint32_t) { return true; };
}

// Villages are numbered without gaps, continent after continent, 54 in all. The sizes therefore
// give the index ranges used below: 0-7, 8-12, 13-18 and so on up to 48-53.
constexpr int kContinentSizes[9] = {8, 5, 6, 7, 6, 5, 6, 5, 6};

// Gives each test its own game record and generator. A case calls Reset, changes a few fields,
// calls Script, runs a chooser and then compares the answer and Draws. Script comes right before
// the chooser because it sets both the generator and the count Draws starts from.
class EventChoosersTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the saved map id and event work hold
    // the values from before Reset overwrites them.
    EventChoosersTest() {
        for (int i = 0; i < 4; ++i)
            state->players.emplace_back();
        Reset(4);
    }
    // The map id and the event work are globals outside the game record, so they have to be put
    // back by hand or the next test would inherit them.
    ~EventChoosersTest() override {
        Game::LoadedMapId = m_savedMap;
        Event::Work = m_savedWork;
    }

    // An ordinary week-10 Tuesday with n players of rank 1 and no story state pending, no event
    // possible before the chance, nobody owning a village.
    void Reset(int n) {
        // Also shrinks the list, so Reset(2) leaves a game of two players and P(2) is then out of
        // range.
        state->players.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            PlayerParam& pp = state->players[static_cast<std::size_t>(i)].m_param;
            // Clears whatever the previous case set. Only the fields that need something other
            // than their default follow.
            pp = PlayerParam{};
            // In this field and in union_p, cheatTo and clctTrs, -1 means none. Zero would not do,
            // since it is a valid player or treasure index.
            pp.p.status[29] = -1;
            pp.p.hp = 10;
            pp.union_p = -1;
            pp.rank = 1;
            pp.max_grudge = 100;
            pp.cheatTo = -1;
            pp.clctTrs = -1;
            pp.p.money = 1000;
        }
        state->world.currentPlayer = 0;
        GameWork::TURN& turn = state->world.turn;
        // Week 10 is past the week-6 limit of candidate 18 and leaves room to date things several
        // days back. Day 2 avoids both day 6 with its flea market and day 0 with its weekly chance
        // draw.
        turn.week = 10;
        turn.day = 2;
        turn.map_size = 1;
        // Story 3 lies between the first and last areas, which refuse some candidates, and opens
        // continents 0-2 to the weekly draw, hence the Mod(3, ...) conditions there.
        turn.story = 3;
        // An ordinary minute: candidate 12 stays 12 without the extra draw made at minutes 0 and
        // 30.
        turn.minute = 7;
        turn.gokuhi = 0;
        turn.w_event = 0;
        // With map_size 1 this rule makes the landing chance one in 8 (2 x 1 + 6), which the
        // Mod(8, 0) at the head of the candidate scripts relies on.
        state->rules.m_LandEvent = GameWork::Pev::LandEvent(0);
        state->rules.m_WeekEvent = GameWork::Pev::WeekEvent(1);
        state->rules.m_AlliancePeriod = GameWork::Pev::AlliancePeriod(0);
        // v runs on across the continents while k restarts, so each village gets the continent its
        // index belongs to.
        int v = 0;
        for (int c = 0; c < 9; ++c)
            for (int k = 0; k < kContinentSizes[c]; ++k, ++v) {
                GameWork::VILLAGE& village = state->world.villages[v];
                village = GameWork::VILLAGE{};
                // Owner 4 marks an unowned village even with fewer than four players; 5 is a
                // monster's.
                village.owner = 4;
                village.continent = static_cast<unsigned>(c);
                village.trs = -1;
            }
        // Map 1 is neither the castle (6), which filters the candidates, nor map 3, where
        // candidate 31 is allowed.
        Game::LoadedMapId = 1;
        Event::Work = Event::EventWork{};
    }

    PlayerParam& P(int i) { return state->players[static_cast<std::size_t>(i)].m_param; }
    GameWork::TURN& Turn() { return state->world.turn; }
    // Running day number, here 9 x 7 + 2 = 65. The cases date things relative to it, and their
    // lambdas call it only when run, so it follows the calendar Reset and the setup have put in
    // place.
    int Day() const { return (state->world.turn.week - 1) * 7 + state->world.turn.day; }

    // Puts the generator where its next draws meet wants in order: a search over generator states.
    void Script(const std::vector<Want>& wants) {
        // The search steps a generator of its own; the one the choosers use is touched only once a
        // state fits.
        CRandom probe(0);
        // The fixed start makes the search repeatable, so a case gets the same draws in every run.
        // It must not be zero, because the shifts and xors below would then yield zero for good.
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        // The tries have to cover the rarest script. One chance draw of 1 in 8 and four candidate
        // draws of 1 in 22 fit about one state in 1.9 million, so some ten hits are expected here.
        // A fifth candidate draw would make it one in 41 million, and the search would probably
        // fail.
        for (int tries = 0; tries < 20000000; ++tries) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            // Each field gets 31 bits from a separate half of x, so neither is negative.
            const CRandom::State start{static_cast<std::int32_t>(x & 0x7FFFFFFF),
                                       static_cast<std::int32_t>((x >> 32) & 0x7FFFFFFF)};
            probe.SetState(start);
            bool met = true;
            for (const Want& want : wants)
                if (!want((probe.Step() % 0xFFFFFFFEu) >> 1)) {
                    met = false;
                    break;
                }
            if (met) {
                // An empty script accepts the first state tried, so cases that expect no draws
                // pass through here too and get a fresh starting count.
                state->random->SetState(start);
                m_counterAtStart = start.counter;
                return;
            }
        }
        // FAIL returns from Script only. The calling test continues with the generator unchanged,
        // so its later expectations may fail as well.
        FAIL() << "no generator state gives these draws";
    }
    // Counts the draws since the last Script. The starting counter is an arbitrary part of the
    // found state, so only the difference means anything.
    int Draws() const {
        CRandom::State s{};
        state->random->GetState(s);
        return s.counter - m_counterAtStart;
    }

    // The record gets its generator at once, because Script and Draws use the pointer without
    // checking it.
    std::unique_ptr<GameWork::GameState> state = [] {
        auto s = std::make_unique<GameWork::GameState>();
        s->random = std::make_shared<CRandom>(0);
        return s;
    }();
    std::shared_ptr<Event::EventManager> manager = Event::EventManager::Create(12);

private:
    // Makes the record above the one the choosers read. It must be declared after state: it is
    // initialised from it, and reverse destruction ends the scope before the record is freed.
    GameWork::GameStateScope m_scope{*state};
    std::int32_t m_counterAtStart = 0;
    std::int32_t m_savedMap = Game::LoadedMapId;
    Event::EventWork m_savedWork = Event::Work;
};

// One row of a landing test. setup runs after Reset, and check, if given, looks at side effects
// after the choice. drawCount is stated apart from draws so that a draw nobody scripted shows up
// as a mismatch.
struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<Want> draws;
    int result;
    int drawCount;
    std::function<void()> check = nullptr;
};

// ---- Landing chooser: the rules before the chance ----

TEST_F(EventChoosersTest, LandingRulesInOrder) {
    // The fall-through mark: grudgeLv makes rule 8 answer 20 once the earlier rules pass.
    const auto grudge = [this] { P(0).grudgeLv = 1; };
    // With the grudge mark set, a player who gets past the rule under test ends at 20 without
    // reaching the chance draw. The pairs fix the limits: guts is due after 6 days but not 5; a
    // collection draws at 4 and 8 days, waits at 3 and is dropped at 9. Treasure value 0x80 alone
    // does not count as holding one, while 0x81 does.
    const std::vector<Case> cases{
        {"controlled by another player", [&] { P(0).p.status[29] = 2, grudge(); }, {}, -1, 0},
        {"an enemy fighter gets none", [&] { state->world.currentPlayer = 10, grudge(); }, {}, -1, 0},
        {"acting automatically", [&] { P(0).p.status[28] = 1, grudge(); }, {}, -1, 0},
        {"Sunday flea market", [&] { Turn().day = 6, grudge(); }, {Mod(32, 0)}, 25, 1},
        {"Sunday without the market goes on", [&] { Turn().day = 6, grudge(); }, {NotZero(32)}, 20, 1},
        {"Sunday held (status 14) draws nothing",
         [&] { Turn().day = 6, P(0).p.status[14] = 1, grudge(); },
         {},
         20,
         0},
        {"guts due", [&] { P(0).guts = 1, P(0).gutsTn = Day() - 6, grudge(); }, {}, 23, 0},
        {"guts not yet due", [&] { P(0).guts = 1, P(0).gutsTn = Day() - 5, grudge(); }, {}, 20, 0},
        {"grudge full", [&] { P(0).grudge = 100, grudge(); }, {}, 19, 0},
        {"cheat owed", [&] { P(0).cheatTo = 2, P(0).cheatG = 50, grudge(); }, {}, 21, 0},
        {"cheat without money", [&] { P(0).cheatTo = 2, grudge(); }, {}, 20, 0},
        {"collection overdue is dropped",
         [&] { P(0).clctTrs = 5, P(0).clctTn = Day() - 9, P(0).trs[5] = 1, grudge(); },
         {},
         20,
         0,
         [&] { EXPECT_EQ(P(0).clctTrs, -1); }},
        {"collection too early",
         [&] { P(0).clctTrs = 5, P(0).clctTn = Day() - 3, P(0).trs[5] = 1, grudge(); },
         {},
         20,
         0,
         [&] { EXPECT_EQ(P(0).clctTrs, 5); }},
        {"collection due and held",
         [&] { P(0).clctTrs = 5, P(0).clctTn = Day() - 8, P(0).trs[5] = 0x81, grudge(); },
         {Mod(16, 0)},
         22,
         1},
        {"collection due, only the held flag",
         [&] { P(0).clctTrs = 5, P(0).clctTn = Day() - 4, P(0).trs[5] = 0x80, grudge(); },
         {Mod(16, 0)},
         20,
         1},
        {"collection due, draw misses",
         [&] { P(0).clctTrs = 5, P(0).clctTn = Day() - 4, P(0).trs[5] = 1, grudge(); },
         {NotZero(16)},
         20,
         1},
        {"kiton, draw misses", [&] { P(0).kiton = 1, grudge(); }, {NotZero(8)}, 20, 1},
        {"grudge level", grudge, {}, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(4);
        c.setup();
        // Setup is finished by now, so the draws counted from here are the chooser's own.
        Script(c.draws);
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), c.result);
        EXPECT_EQ(Draws(), c.drawCount);
        if (c.check) c.check();
    }
}

// The event is 24 either way; the second draw only decides what kiton becomes. Below the rate it
// is 1, otherwise 2. For four players at rank 4 the rate is 70, so 69 gives 1 and 70 gives 2.
// Where even a draw of 0 gives 2, the rate is zero.
TEST_F(EventChoosersTest, KitonRateByPlayerCountAndRank) {
    struct KitonCase {
        int players;
        unsigned rank;
        std::uint32_t second; // the second draw % 100
        int kiton;
    };
    const KitonCase cases[] = {
        {4, 4, 69, 1}, {4, 4, 70, 2}, {4, 1, 49, 1}, {4, 1, 50, 2},
        {3, 3, 69, 1}, {3, 3, 70, 2}, {2, 2, 59, 1}, {2, 3, 0, 2}, // no rate for rank 3 of two
        {1, 1, 0, 2},                                              // one player: rate 0
        {4, 5, 0, 2},  {4, 0, 0, 2},                               // ranks outside the table
    };
    for (const KitonCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, rank " + std::to_string(c.rank) + ", draw " +
                     std::to_string(c.second));
        Reset(c.players);
        // Starts at neither 1 nor 2, so both outcomes show as a change.
        P(0).kiton = 3;
        P(0).rank = c.rank;
        Script({Mod(8, 0), Mod(100, c.second)});
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), 24);
        EXPECT_EQ(Draws(), 2);
        EXPECT_EQ(P(0).kiton, c.kiton);
    }
}

TEST_F(EventChoosersTest, LandingChanceByBoardSizeAndRule) {
    // G = 2 x map_size + 6, 8 or 12 by m_LandEvent 0 (also above 2), 1, 2.
    struct ChanceCase {
        int mapSize;
        int rule;
        std::uint32_t g;
    };
    // For example, size 3 with rule 2 gives 2 x 3 + 12 = 18, and rule 3 falls back to rule 0, so
    // size 1 gives 8.
    const ChanceCase cases[] = {{1, 0, 8}, {1, 1, 10}, {1, 2, 14}, {1, 3, 8}, {2, 0, 10}, {3, 2, 18}};
    for (const ChanceCase& c : cases) {
        SCOPED_TRACE("map size " + std::to_string(c.mapSize) + ", rule " + std::to_string(c.rule));
        Reset(4);
        Turn().map_size = c.mapSize;
        state->rules.m_LandEvent = GameWork::Pev::LandEvent(c.rule);
        // A multiple of G alone (no other G of the table divides it) lets the candidate draw follow.
        Script({[&](std::uint32_t d) {
                    if (d % c.g != 0) return false;
                    // Excluding the other divisors makes a wrong G visible. For G = 8 a draw of 40
                    // is turned down because 10 divides it, while 88 is accepted; a chooser using
                    // 10 would then miss and answer -1.
                    for (std::uint32_t other : {8u, 10u, 12u, 14u, 16u, 18u, 20u})
                        if (other != c.g && d % other == 0) return false;
                    return true;
                },
                Mod(22, 0)});
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), 12);
        EXPECT_EQ(Draws(), 2);
        // The miss is tried on the same record, with only the generator and the starting count set
        // anew. It ends the choice after the chance draw.
        Script({NotZero(c.g)});
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), -1);
        EXPECT_EQ(Draws(), 1);
    }
}

// ---- Landing chooser: the candidates ----

TEST_F(EventChoosersTest, LandingCandidatesAndTheirTests) {
    // The draws of a candidate: the chance (G = 8), then i = n - 12.
    const auto pick = [](int n) {
        // The 22 residues cover events 12 to 33, so pick(33) asks for residue 21. An n below 12
        // would wrap to a huge unsigned value that no draw can match.
        return std::vector<Want>{Mod(8, 0), Mod(22, static_cast<std::uint32_t>(n - 12))};
    };
    // Both lists are taken by value, so appending leaves the caller's list alone and calls can be
    // nested for longer scripts.
    const auto then = [](std::vector<Want> a, std::vector<Want> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A refused candidate draws again; 12 ends the choice.
    const std::vector<Want> redraw12{Mod(22, 0)};
    const auto ownVillage = [this](int player) {
        state->world.villages[3].owner = static_cast<unsigned>(player);
    };
    // A refusal repeats only the candidate draw, not the chance, so a plain refusal followed by 12
    // takes 3 draws. Candidates 15, 18 and 19 can add a rank draw that passes when rank divides
    // it; at rank 1 any value passes, but the draw is still made. For 26, a debt of 300 passes
    // with 900 in hand and 301 does not.
    const std::vector<Case> cases{
        {"15 by rank", [&] { P(0).rank = 2; }, then(pick(15), {Mod(2, 0)}), 15, 3},
        {"15 refused by rank", [&] { P(0).rank = 2; }, then(pick(15), then({NotZero(2)}, redraw12)), 12, 4},
        {"15 not in the first area", [&] { Turn().story = 1; }, then(pick(15), redraw12), 12, 3},
        {"15 not after the last area", [&] { Turn().story = 10; }, then(pick(15), redraw12), 12, 3},
        {"15 not deep in debt", [&] { P(0).p.money = -800000000; }, then(pick(15), redraw12), 12, 3},
        {"18 blocked before week 6", [&] { Turn().week = 5; }, then(pick(18), redraw12), 12, 3},
        {"18 when nobody holds the item", [&] { P(0).rank = 3; }, then(pick(18), {Mod(3, 0)}), 18, 3},
        {"18 blocked by the rank draw", [&] { P(0).rank = 3; }, then(pick(18), then({NotZero(3)}, redraw12)),
         12, 4},
        {"18 blocked while someone holds item 50", [&] { P(2).n_item = 2, P(2).item[1] = 50; },
         then(pick(18), then({Any()}, redraw12)), 12, 4},
        {"18 with item 50 beyond the held count", [&] { P(2).n_item = 1, P(2).item[1] = 50; },
         then(pick(18), {Any()}), 18, 3},
        {"19 blocked while someone holds item 54", [&] { P(1).n_item = 1, P(1).item[0] = 54; },
         then(pick(19), then({Any()}, redraw12)), 12, 4},
        {"21 when nobody cheats", [] {}, pick(21), 21, 2},
        {"21 refused while someone cheats", [&] { P(3).cheatTo = 0; }, then(pick(21), redraw12), 12, 3},
        {"22 drops the pending collection",
         [&] { P(0).trs[40] = 2, P(0).clctTrs = 7, P(0).clctTn = Day() - 2; }, pick(22), 22, 2,
         [&] { EXPECT_EQ(P(0).clctTrs, -1); }},
        {"22 refused with held flags only", [&] { P(0).trs[40] = 0x80; }, then(pick(22), redraw12), 12, 3},
        {"23", [] {}, pick(23), 23, 2},
        {"23 refused while guts is pending", [&] { P(0).guts = 1, P(0).gutsTn = Day() - 5; },
         then(pick(23), redraw12), 12, 3},
        {"23 refused with the full set", [&] { P(0).weapon = 75, P(0).armor = 31, P(0).shield = 27; },
         then(pick(23), redraw12), 12, 3},
        {"24 with a village", [&] { ownVillage(0); }, pick(24), 24, 2},
        {"24 refused without a village", [] {}, then(pick(24), redraw12), 12, 3},
        {"24 allied with two treasure kinds",
         [&] { P(0).union_p = 1, P(0).union_t = 0, P(0).trs[1] = 1, P(0).trs[2] = 1; },
         then(pick(24), {Mod(4, 0)}), 24, 3, [&] { EXPECT_EQ(P(0).kiton, 3); }},
        {"24 allied, draw misses, a village",
         [&] { P(0).union_p = 1, P(0).trs[1] = 1, P(0).trs[2] = 1, ownVillage(0); },
         then(pick(24), {NotZero(4)}), 24, 3, [&] { EXPECT_EQ(P(0).kiton, 0); }},
        {"24 allied with kiton set: no draw", [&] { P(0).union_p = 1, P(0).kiton = 2, ownVillage(0); },
         then({NotZero(8)}, pick(24)), 24, 3, [&] { EXPECT_EQ(P(0).kiton, 2); }},
        {"25 free", [] {}, pick(25), 25, 2},
        {"25 refused while held", [&] { P(0).p.status[14] = 1; }, then(pick(25), redraw12), 12, 3},
        {"26 without debts", [] {}, pick(26), 26, 2},
        {"26 refused while another owes", [&] { P(1).mdr = 1; }, then(pick(26), redraw12), 12, 3},
        {"26 owing and able to pay", [&] { P(0).mdr = 1, P(0).mdrG = 300, P(0).p.money = 900; }, pick(26), 26,
         2},
        {"26 owing and short", [&] { P(0).mdr = 1, P(0).mdrG = 301, P(0).p.money = 900; },
         then(pick(26), redraw12), 12, 3},
        {"27 with an owned village", [&] { Turn().gokuhi = -1, ownVillage(2); }, pick(27), 27, 2,
         [&] { EXPECT_EQ(Event::Work.continentSel, -1); }},
        {"27 refused without owners", [&] { Turn().gokuhi = -1; }, then(pick(27), redraw12), 12, 3},
        {"27 refused while gokuhi runs", [&] { ownVillage(2); }, then(pick(27), redraw12), 12, 3},
        {"31 on map 3", [] { Game::LoadedMapId = 3; }, pick(31), 31, 2},
        {"31 refused on map 4", [] { Game::LoadedMapId = 4; }, then(pick(31), redraw12), 12, 3},
        {"32", [] {}, pick(32), 32, 2},
        {"32 refused by the alliance rule",
         [&] { state->rules.m_AlliancePeriod = GameWork::Pev::AlliancePeriod(2); }, then(pick(32), redraw12),
         12, 3},
        {"32 refused while a player is controlled", [&] { P(2).p.status[29] = 1; }, then(pick(32), redraw12),
         12, 3},
        {"32 refused in the last area", [&] { Turn().story = 10; }, then(pick(32), redraw12), 12, 3},
        {"32 refused with two devils", [&] { P(1).flg = 0x4, P(3).flg = 0x4; }, then(pick(32), redraw12), 12,
         3},
        {"32 with one devil", [&] { P(1).flg = 0x4; }, pick(32), 32, 2},
        {"33", [] {}, pick(33), 33, 2},
        {"33 refused without two free players", [&] { P(1).p.hp = 0, P(2).ufo = 1, P(3).flg = 0x4; },
         then(pick(33), redraw12), 12, 3},
    };
    // The setups must not trigger the rules that come before the chance: guts is only 5 days old,
    // the collection only 2, and the cheat is owed by player 3, not the current one. Where kiton
    // is already set, its own missed draw has to come first in the script.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(4);
        c.setup();
        Script(c.draws);
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), c.result);
        EXPECT_EQ(Draws(), c.drawCount);
        if (c.check) c.check();
    }
    // The candidates without a test.
    for (const int n : {12, 13, 14, 16, 17, 20, 28, 29, 30}) {
        SCOPED_TRACE(n);
        Reset(4);
        // On the plain record these are accepted at once, which is also why residue 0, event 12,
        // can end the redraws above.
        Script(pick(n));
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), n);
        EXPECT_EQ(Draws(), 2);
    }
}

// On map 6 the first script offers 12, 33, 17 and then 14, and only the last is taken: one chance
// draw and four candidates. In the second, a debt of 1 refuses 26 although the player has 1000,
// unlike on an ordinary board, and the redraw gives 16.
TEST_F(EventChoosersTest, CastleMapFilterAndTheSwitchTo32) {
    // In the last row minute 0 also asks for the switch draw. Candidate 13 becomes 32 on an odd
    // draw, story 10 refuses 32, and the redraw gives 13 again, which an even draw keeps. That
    // makes five draws, so the switch is decided anew for each candidate.
    const std::vector<Case> cases{
        {"castle: only 2, 3, 4, 8, 14 are taken",
         [] { Game::LoadedMapId = 6; },
         {Mod(8, 0), Mod(22, 0), Mod(22, 21), Mod(22, 5), Mod(22, 2)},
         14,
         5},
        {"castle: 26 still needs no debt",
         [&] { Game::LoadedMapId = 6, P(0).mdr = 1, P(0).mdrG = 1; },
         {Mod(8, 0), Mod(22, 14), Mod(22, 4)},
         16,
         3},
        {"minute 30 turns 12 into 32",
         [&] { Turn().minute = 30; },
         {Mod(8, 0), Mod(22, 0), NotZero(2)},
         32,
         3},
        {"minute 30 keeps 12 on an even draw",
         [&] { Turn().minute = 30; },
         {Mod(8, 0), Mod(22, 0), Mod(2, 0)},
         12,
         3},
        {"minute 30: 32 itself draws no switch",
         [&] { Turn().minute = 30; },
         {Mod(8, 0), Mod(22, 20)},
         32,
         2},
        {"minute 30: the switched 32 is tested",
         [&] { Turn().minute = 0, Turn().story = 10; },
         {Mod(8, 0), Mod(22, 1), NotZero(2), Mod(22, 1), Mod(2, 0)},
         13,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(4);
        c.setup();
        Script(c.draws);
        EXPECT_EQ(Event::EventManager::ChooseLandingEvent(*manager), c.result);
        EXPECT_EQ(Draws(), c.drawCount);
    }
}

// ---- Weekly chooser ----

// Villages that let every weekly event through: player 0 owns a village of each level on every
// continent.
void OwnEverything(GameWork::WorldRecord& world) {
    // v is the first village of the current continent. Three levels always fit, since the smallest
    // continent has five villages. Call this after Reset, which would wipe the owners.
    int v = 0;
    for (int c = 0; c < 9; ++c) {
        for (int k = 0; k < 3; ++k) {
            world.villages[v + k].owner = 0;
            world.villages[v + k].lv = static_cast<unsigned>(k);
        }
        v += kContinentSizes[c];
    }
}

TEST_F(EventChoosersTest, WeeklyCalendarSeasonsAndChance) {
    // The season follows from the week as (week - 1) / 3 modulo 4: week 7 gives 2, week 13 gives 0
    // again. On day 0 of a season's first week the answer is 1 + season, except in week 1 or when
    // not allowed.
    struct WeekCase {
        const char* name;
        int week, day, rule;
        bool allowSeason;
        std::vector<Want> draws;
        int result, drawCount, season;
        // While a weekly state runs nothing is chosen, yet the chance draw on day 0 is still made.
        int wEvent = 0;
    };
    // Spring f = 0 gives k 0 (34), which then draws the continent.
    const std::vector<WeekCase> cases{
        {"week 1 starts without an event", 1, 0, 1, true, {}, -1, 0, 0},
        {"week 4 brings summer", 4, 0, 1, true, {}, 2, 0, 1},
        {"week 7 brings autumn", 7, 0, 0, true, {}, 3, 0, 2},
        {"week 10 brings winter", 10, 0, 2, true, {}, 4, 0, 3},
        {"week 13 is spring again", 13, 0, 1, true, {}, 1, 0, 0},
        {"no season event when not allowed", 4, 0, 1, false, {NotZero(4)}, -1, 1, 1},
        {"rule 1 chance", 2, 0, 1, true, {Mod(4, 0), Mod(16, 0), Any()}, 34, 3, 0},
        {"rule 1 misses", 2, 0, 1, true, {NotZero(4)}, -1, 1, 0},
        {"rule 3 as rule 1", 2, 0, 3, true, {Mod(4, 0), Mod(16, 0), Any()}, 34, 3, 0},
        {"rule 2 chance", 2, 0, 2, true, {Mod(6, 0), Mod(16, 0), Any()}, 34, 3, 0},
        {"rule 2 misses", 2, 0, 2, true, {NotZero(6)}, -1, 1, 0},
        {"rule 0 first draw", 2, 0, 0, true, {Mod(5, 0), NotZero(5), Mod(16, 0), Any()}, 34, 4, 0},
        {"rule 0 second draw", 2, 0, 0, true, {NotZero(5), Mod(5, 0), Mod(16, 0), Any()}, 34, 4, 0},
        {"rule 0 misses after both draws", 2, 0, 0, true, {NotZero(5), NotZero(5)}, -1, 2, 0},
        {"mid-week: no chance draws", 2, 3, 1, true, {Mod(16, 0), Any()}, 34, 2, 0},
        {"a weekly state runs: after the chance", 2, 0, 1, true, {Mod(4, 0)}, -1, 1, 0, 1},
        {"a weekly state runs: mid-week", 2, 3, 1, true, {}, -1, 0, 0, 3},
    };
    for (const WeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(4);
        OwnEverything(state->world);
        // Season 9 is outside 0-3, so the check below proves that the chooser wrote the season
        // even when it picks no event.
        Turn().week = c.week, Turn().day = c.day, Turn().w_event = c.wEvent, Turn().season = 9;
        // Rule 0 makes both of its draws even if the first one hits, and either can hit, a chance
        // of 9 in 25. A hit therefore costs four draws in all: two for the chance, one for f and
        // one for the continent.
        state->rules.m_WeekEvent = GameWork::Pev::WeekEvent(c.rule);
        Script(c.draws);
        EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(c.allowSeason), c.result);
        EXPECT_EQ(Draws(), c.drawCount);
        EXPECT_EQ(Turn().season, c.season);
    }
}

TEST_F(EventChoosersTest, WeeklyThresholdsOfEverySeason) {
    // k by f = 0..15, one row per season, as the thresholds give it.
    const int expected[4][16] = {
        {0, 0, 0, 0, 2, 2, 2, 3, 3, 3, 6, 6, 6, 6, 6, 7},
        {3, 3, 3, 5, 5, 5, 5, 7, 8, 8, 8, 8, 9, 9, 9, 9},
        {1, 1, 1, 1, 2, 2, 2, 7, 10, 10, 10, 10, 11, 11, 11, 11},
        {4, 4, 4, 4, 7, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14},
    };
    for (int season = 0; season < 4; ++season)
        for (std::uint32_t f = 0; f < 16; ++f) {
            const int k = expected[season][f];
            SCOPED_TRACE("season " + std::to_string(season) + ", f " + std::to_string(f));
            Reset(4);
            OwnEverything(state->world);
            // k 7 needs a player with savings of 100000; villages alone would not let it through.
            P(1).savings = 100000;
            // Weeks 2, 5, 8 and 11 are the second of each season, and day 1 has no chance draw, so
            // the first draw is f itself.
            Turn().week = 2 + 3 * season, Turn().day = 1;
            // Continent draws for every k but 5-8, 10 and 11.
            const bool continent = !(k == 5 || k == 6 || k == 7 || k == 8 || k == 10 || k == 11);
            // The second condition may go unused. It accepts any value and Draws counts only what
            // the chooser took, so it does no harm for a k without a continent draw.
            Script({Mod(16, f), Any()});
            // For example, season 1 with f = 3 gives k 5, so event 39 after a single draw.
            EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), 34 + k);
            EXPECT_EQ(Draws(), continent ? 2 : 1);
        }
}

// Unlike a refused landing candidate, a refused weekly event is not drawn again: the answer is -1
// with the draws already made.
TEST_F(EventChoosersTest, WeeklyAcceptanceByVillagesSavingsAndFreePlayers) {
    // Mid-week in the season of each k; the f draw that gives k, then the continent draw when the
    // k has one (story 3: continents 0-2).
    struct AcceptCase {
        const char* name;
        int season;
        std::uint32_t f;
        std::function<void(GameWork::WorldRecord&)> villages;
        std::vector<Want> continent;
        int result, drawCount;
        // The continent expected in Event::Work: -1 means all of them, as for k 5 and k 10, which
        // make no continent draw. -2 is the test's own mark for not checked.
        int continentSel;
    };
    // Returns a setup that changes one village later, when the case runs. The arguments are
    // captured by value because the call has long returned by then.
    const auto put = [](int index, unsigned owner, unsigned lv, int total = 0) {
        return [=](GameWork::WorldRecord& w) {
            w.villages[index].owner = owner, w.villages[index].lv = lv, w.villages[index].total = total;
        };
    };
    const auto both = [](std::function<void(GameWork::WorldRecord&)> a,
                         std::function<void(GameWork::WorldRecord&)> b) {
        return [=](GameWork::WorldRecord& w) { a(w), b(w); };
    };
    // Villages 0-7 are continent 0, 8-12 continent 1, 13-18 continent 2.
    const std::vector<AcceptCase> cases{
        {"k0 owned levels 2 and 0 on the drawn continent",
         0,
         0,
         both(put(8, 0, 2), put(9, 1, 0)),
         {Mod(3, 1)},
         34,
         2,
         1},
        {"k0 refused on another continent", 0, 0, both(put(8, 0, 2), put(9, 1, 0)), {Mod(3, 2)}, -1, 2, 2},
        {"k0 refused without level 0", 0, 0, put(8, 0, 2), {Mod(3, 1)}, -1, 2, 1},
        {"k1 a monster's level-1 village", 2, 0, put(14, 5, 1), {Mod(3, 2)}, 35, 2, 2},
        {"k1 refused with level 0 only", 2, 0, put(14, 0, 0), {Mod(3, 2)}, -1, 2, 2},
        {"k3 an unowned village with a total", 1, 0, put(0, 4, 0, 50), {Mod(3, 0)}, 37, 2, 0},
        {"k3 refused: unowned level 0 without total", 1, 0, put(0, 4, 0, 0), {Mod(3, 0)}, -1, 2, 0},
        {"k5 counts every continent", 1, 3, put(40, 2, 0), {}, 39, 1, -1},
        {"k5 refused without owners", 1, 3, put(40, 5, 2), {}, -1, 1, -1},
        {"k10 owned anywhere", 2, 8, put(53, 3, 1), {}, 44, 1, -1},
        {"k2 needs nothing", 0, 4, [](GameWork::WorldRecord&) {}, {Any()}, 36, 2, -2},
        {"k14 needs nothing", 3, 15, [](GameWork::WorldRecord&) {}, {Any()}, 48, 2, -2},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(4);
        c.villages(state->world);
        Turn().week = 2 + 3 * c.season, Turn().day = 1;
        // The draw of f always comes first; the continent's condition, if there is one, follows
        // it.
        std::vector<Want> draws{Mod(16, c.f)};
        draws.insert(draws.end(), c.continent.begin(), c.continent.end());
        Script(draws);
        EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), c.result);
        EXPECT_EQ(Draws(), c.drawCount);
        if (c.continentSel != -2) {
            EXPECT_EQ(Event::Work.continentSel, c.continentSel);
        }
    }

    // k7 wants savings of 100000 somewhere, k11 two free players; neither counts villages.
    Reset(4);
    Turn().week = 5, Turn().day = 1;
    P(3).savings = 99999;
    Script({Mod(16, 7)});
    EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), -1);
    EXPECT_EQ(Draws(), 1);
    // One more unit of savings turns the refusal into event 41, so the limit is inclusive.
    P(3).savings = 100000;
    Script({Mod(16, 7)});
    EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), 41);
    Turn().week = 8;
    // Held, devil and dead each rule a player out, leaving only player 3 free. Reviving player 2
    // below makes two, and the same draw then gives 45.
    P(0).p.status[14] = 1, P(1).flg = 0x4, P(2).p.hp = 0;
    Script({Mod(16, 12)});
    EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), -1);
    EXPECT_EQ(Draws(), 1);
    P(2).p.hp = 1;
    Script({Mod(16, 12)});
    EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), 45);
}

TEST_F(EventChoosersTest, WeeklyContinentDrawInTheFirstArea) {
    // Story 0: no continent is open yet; the draw is still made and every continent counts.
    for (const int story : {0, -1}) {
        SCOPED_TRACE("story " + std::to_string(story));
        Reset(4);
        Turn().story = story;
        Turn().week = 2, Turn().day = 1;
        // Villages 50 and 51 lie on the last continent. Event 34 needs an owned level 2 and an
        // owned level 0, so it can pass only if the count is not limited to the early continents.
        state->world.villages[50].owner = 1, state->world.villages[50].lv = 2;
        state->world.villages[51].owner = 0, state->world.villages[51].lv = 0;
        Script({Mod(16, 0), Any()});
        EXPECT_EQ(Event::EventManager::ChooseWeeklyEvent(true), 34);
        EXPECT_EQ(Draws(), 2);
        EXPECT_EQ(Event::Work.continentSel, -1);
    }
    // With story 12 the draw is over the nine continents.
    Reset(4);
    Turn().story = 12, Turn().week = 2, Turn().day = 1;
    // The story number exceeds the number of continents, so the divisor stops at 9. No village is
    // owned here, so the answer is left unchecked and only the draw and the selected continent
    // count.
    Script({Mod(16, 0), Mod(9, 8)});
    Event::EventManager::ChooseWeeklyEvent(true);
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(Event::Work.continentSel, 8);
}

// ---- The helpers ----

TEST_F(EventChoosersTest, CountVillagesByContinentOwnerAndLevel) {
    // Three players make owner 3 a number below the unowned mark 4 that still belongs to nobody.
    // The villages not set below are unowned, at level 0 and without a total, so they add nothing.
    Reset(3);
    auto& v = state->world.villages;
    v[0].owner = 0, v[0].lv = 0;                 // continent 0, a player's: counted as owned and all
    v[1].owner = 2, v[1].lv = 2;                 // continent 0, player 2
    v[2].owner = 3, v[2].lv = 1;                 // owner 3 is no player among three: all only
    v[3].owner = 4, v[3].lv = 0, v[3].total = 0; // unowned, level 0, no total: not counted
    v[4].owner = 4, v[4].lv = 0, v[4].total = 9; // unowned with a total: all
    v[5].owner = 5, v[5].lv = 2;                 // a monster's: all
    v[8].owner = 1, v[8].lv = 1;                 // continent 1
    // The arrays are indexed by level. On continent 0 the owned ones are village 0 (level 0) and
    // village 1 (level 2), giving 1, 0, 1. Villages 2, 4 and 5 add one at each level to the second
    // array, giving 2, 1, 2.
    Event::Work.continentSel = 0;
    Event::CountVillages();
    EXPECT_EQ(Event::Work.ownedVillages, (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_EQ(Event::Work.allVillages, (std::array<std::int32_t, 3>{2, 1, 2}));
    Event::Work.continentSel = 1;
    // Each call counts from zero: only village 8 remains, with nothing carried over from continent
    // 0.
    Event::CountVillages();
    EXPECT_EQ(Event::Work.ownedVillages, (std::array<std::int32_t, 3>{0, 1, 0}));
    EXPECT_EQ(Event::Work.allVillages, (std::array<std::int32_t, 3>{0, 1, 0}));
    // With -1 the continent is ignored, so the result is the sum of the two counts above.
    Event::Work.continentSel = -1;
    Event::CountVillages();
    EXPECT_EQ(Event::Work.ownedVillages, (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(Event::Work.allVillages, (std::array<std::int32_t, 3>{2, 2, 2}));
}

} // namespace EventChoosersTestLocal
