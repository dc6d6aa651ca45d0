// The weekly world events 34-41 reached through the real week start of a game of computer players:
// the U-turn boom, depopulation, the staff trip, the earthquake, the fire, the epidemic, the strike
// and the phantom thief each speak their lines with their arguments, change the records, draw from
// CRandom only what their rules draw, and leave the board map as they found it. The epidemic of one
// village follows a Gag Gift given in a rival's village.
#include "event/world/WeeklyEventScenario.h"

#include "event/base/WeekEventState.h"
#include "event/world/WorldEvent.h"
#include "event/world/WorldVillages.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/text/CStringBase.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardAreas.h"
#include "gamework/VillageMakers.h"
#include "gamework/rules/VillageRules.h"
#include "support/ChangedFiles.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "support/ScopedValue.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BoomQuakeThiefEventsTestLocal {

using TestSupport::BoardRecord;
using TestSupport::SetVillage;
using Line = std::pair<int, std::vector<std::string>>;

constexpr unsigned kNobody = TestSupport::kNoOwner;
// Both ends are inclusive. Together the cases use the whole span: 2223 to 2225 for event 34, 2226
// to 2228 for 35, and so on up to 2244 to 2246 for 41.
constexpr int kFirstLine = 2223, kLastLine = 2246;
// Indexed by player number. The same array names the players in the records and builds the
// expected lines, so a line with "Bob" in it means player 1.
const char* const kNames[] = {"Ann", "Bob", "Cid", "Dee"};

// Takes the string through CStringBase::Arg and keeps its `value`, as Lines does with the
// arguments of a shown message. Expected and recorded strings can then be compared directly,
// without spelling out the game's text here.
std::string Text(int id) {
    return String::CStringBase::Arg(id, std::string()).value;
}
std::string ContinentName(int c) {
    return Text(817 + c);
}
std::string VillageName(int v) {
    return Text(4547 + v);
}

// Four computer players named Ann, Bob, Cid and Dee on day 0 of week `week`, player 0 to move;
// every village nobody's, empty, level 0 and on continent 8 (closed while story is below 9).
void UseWeek(TestSupport::WeeklyBoard& board, int week, int story) {
    board.UseRecord(BoardRecord().Computer().Computer().Computer().Computer().Calendar(week, 0).CurrentPlayer(0).Story(story).VillainWaits());
    // Written after UseRecord, so that laying down the record cannot replace the names the
    // expected lines rely on.
    for (int i = 0; i < 4; ++i)
        GameWork::GetPlayerParam(i).p.name = kNames[i];
    // Comes before a case's own setup, which then places just the villages it needs. Without it,
    // villages left by the previous case could be struck too and add payments or moves.
    TestSupport::ClearVillages();
}

// The lines of events 34-41 that were shown, with their arguments.
std::vector<Line> Lines(const TestSupport::MessageRecorder& messages) {
    std::vector<Line> lines;
    for (const Game::ShownMessage& m : messages.messages) {
        // Messages outside the range are dropped, so other text shown during the week start does
        // not disturb the comparison. An extra, missing or reordered line within the range still
        // makes it fail.
        if (m.textId < kFirstLine || m.textId > kLastLine) continue;
        std::vector<std::string> args;
        for (const auto& arg : m.args)
            args.push_back(arg.value);
        lines.emplace_back(m.textId, args);
    }
    return lines;
}

// One event with its start position and its expected outcome. RunCase calls the functions in the
// order setup, lines, draws, check. The last three get the finished scenario, from which the
// generator state after the choice can be read and replayed.
struct Case {
    const char* name;
    int eventNo;
    int week;
    int story;
    // Runs after UseWeek has cleared the villages and before the scenario starts, so it can change
    // villages, money and savings freely.
    std::function<void()> setup;
    // The lines, worked out from the scenario (for the events whose lines depend on the draws).
    std::function<std::vector<Line>(const TestSupport::WeeklyEventScenario&)> lines;
    // The event's CRandom draws after the choice.
    std::function<int(const TestSupport::WeeklyEventScenario&)> draws;
    // Looks at the records once the event is over. It runs after `draws`, which for the U-turn has
    // rewritten the levels of the moved villages.
    std::function<void(const TestSupport::WeeklyEventScenario&)> check;
};

std::function<std::vector<Line>(const TestSupport::WeeklyEventScenario&)> Fixed(std::vector<Line> lines) {
    // Captured by copy, because the returned function outlives the parameter.
    return [lines](const TestSupport::WeeklyEventScenario&) { return lines; };
}
std::function<int(const TestSupport::WeeklyEventScenario&)> NoDraws() {
    return [](const TestSupport::WeeklyEventScenario&) { return 0; };
}

// The U-turn's draws: the picks replayed from the generator the choice left, on the levels before
// the event (city and village of each pair the event made; the replay leaves them towns again).
int UTurnDraws(const TestSupport::WeeklyEventScenario& s, int continent, int moves,
               const std::vector<std::pair<int, int>>& pairs) {
    // A reference to the live records, not a copy: the replay changes the levels the game itself
    // holds, and the case's check reads them afterwards.
    auto& villages = GameWork::World().villages;
    // Puts the levels back to city (2) and village (0), since the event has already made both of
    // them towns (1). PickUTurnPair would otherwise find no such pair and use up a different
    // number of draws.
    for (const auto& [city, village] : pairs) {
        villages[city].lv = 2;
        villages[village].lv = 0;
    }
    // A separate generator set to the state right after the choice, so the replay neither moves
    // the game's CRandom nor depends on where it stands now.
    CRandom copy(0);
    copy.SetState(s.choice.after);
    int draws = 0;
    // Counts each number asked for. The reduction gives a value from 0 to 0x7FFFFFFE: the
    // remainder is at most 0xFFFFFFFD, and the shift halves it.
    const auto draw = [&] {
        ++draws;
        return (copy.Step() % 0xFFFFFFFEu) >> 1;
    };
    for (int m = 0; m < moves; ++m) {
        const Event::UTurnPair pair = Event::PickUTurnPair(villages, continent, 4, draw);
        // A negative index means that no pair was found. The draws spent on that failed search are
        // already counted, and no further move is tried.
        if (pair.city < 0 || pair.village < 0) break;
        // Applied before the next pick, so that a later search sees the same levels as the event's
        // did. It also leaves the pair as towns again for the case's check.
        villages[pair.city].lv = 1;
        villages[pair.village].lv = 1;
    }
    return draws;
}

// The thief's draws: one a player, d = the draw mod 10.
std::vector<std::uint32_t> ThiefDraws(const TestSupport::WeeklyEventScenario& s) {
    // One draw for each of the four players, in player order, starting from the state the choice
    // left. Both the expected lines and the expected savings come from this list.
    std::vector<std::uint32_t> d = TestSupport::DrawsFrom(s.choice.after, 4);
    for (std::uint32_t& v : d)
        v %= 10;
    return d;
}

// Start savings by player, from a large sum down to 3 and 0, so that shares at or near nothing are
// covered too. kRanks runs alongside with the same index.
const std::int64_t kSavings[] = {100000, 3, 0, 50000};
const unsigned kRanks[] = {1, 2, 3, 4};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"34 U-turn: player 0's city and player 1's village on continent 0", 34, 2, 1,
                     [] {
                         // The arguments of SetVillage are village, continent, level and owner,
                         // then optionally total and trs. It returns the record, so the income can
                         // be set on the spot.
                         SetVillage(0, 0, 2, 0).income = 301;
                         SetVillage(1, 0, 0, 1).income = 120;
                         SetVillage(2, 1, 0, 2);
                         SetVillage(3, 0, 0, kNobody);
                     },
                     Fixed({{2223, {}}, {2224, {}}, {2225, {VillageName(0), VillageName(1)}}}),
                     [](const TestSupport::WeeklyEventScenario& s) { return UTurnDraws(s, 0, 1, {{0, 1}}); },
                     [](const TestSupport::WeeklyEventScenario&) {
                         const auto& v = GameWork::World().villages;
                         EXPECT_EQ(v[0].lv, 1u);
                         // The city that becomes a town keeps half its income, rounded down: 301 /
                         // 2 = 150. The odd start value pins the rounding. The village that grows
                         // gets double, 120 to 240.
                         EXPECT_EQ(v[0].income, 150);
                         EXPECT_EQ(v[1].lv, 1u);
                         EXPECT_EQ(v[1].income, 240);
                         EXPECT_EQ(v[2].lv, 0u) << "another continent";
                         EXPECT_EQ(v[3].lv, 0u) << "nobody's";
                     }});
    cases.push_back({"34 U-turn in the first area: continent 0, though the counts are the world's", 34, 2, 0,
                     [] {
                         SetVillage(0, 0, 2, 0);
                         SetVillage(1, 0, 0, 1);
                         SetVillage(20, 3, 2, 2);
                         SetVillage(21, 3, 0, 3);
                     },
                     Fixed({{2223, {}}, {2224, {}}, {2225, {VillageName(0), VillageName(1)}}}),
                     [](const TestSupport::WeeklyEventScenario& s) {
                         // Two moves counted; the second scan finds only the new towns of
                         // continent 0 and gives up after a round.
                         EXPECT_EQ(s.choice.continent, -1);
                         // Asks for two moves, though one pair is given. The first pick turns
                         // villages 0 and 1 into towns, the second finds nothing on continent 0
                         // and ends the loop, but its draws still belong to the expected count.
                         return UTurnDraws(s, 0, 2, {{0, 1}});
                     },
                     [](const TestSupport::WeeklyEventScenario&) {
                         EXPECT_EQ(GameWork::World().villages[20].lv, 2u);
                         EXPECT_EQ(GameWork::World().villages[21].lv, 0u);
                     }});
    cases.push_back({"35 depopulation: continent 0's city and nobody's town", 35, 8, 1,
                     [] {
                         SetVillage(0, 0, 2, 0);
                         SetVillage(1, 0, 1, kNobody);
                         SetVillage(2, 0, 0, 1, 300);
                     },
                     Fixed({{2226, {}}, {2227, {}}, {2228, {ContinentName(0)}}}), NoDraws(),
                     [](const TestSupport::WeeklyEventScenario&) {
                         const auto& v = GameWork::World().villages;
                         // Each village of the continent drops one level, owned or not: 2 to 1 and
                         // 1 to 0. Village 2 is already at 0, stays there and keeps its owner,
                         // unlike a level 0 village in the earthquake.
                         EXPECT_EQ(v[0].lv, 1u);
                         EXPECT_EQ(v[1].lv, 0u);
                         EXPECT_EQ(v[2].lv, 0u);
                         EXPECT_EQ(v[2].owner, 1u);
                     }});
    cases.push_back({"36 staff trip", 36, 2, 1, [] {}, Fixed({{2229, {}}, {2230, {}}}), NoDraws(),
                     [](const TestSupport::WeeklyEventScenario&) {
                         // The staff trip shows its effect in w_event alone; no village or player
                         // is set up for it.
                         EXPECT_EQ(GameWork::World().turn.w_event, Event::kWeekShopHoliday);
                     }});
    cases.push_back({"37 earthquake in the first area: continent 0 struck and named", 37, 5, 0,
                     [] {
                         SetVillage(0, 0, 0, 1, 500, 7);
                         SetVillage(1, 0, 2, 0);
                         SetVillage(2, 2, 0, 2, 80);
                     },
                     Fixed({{2231, {}}, {2232, {}}, {2233, {ContinentName(0)}}}), NoDraws(),
                     [](const TestSupport::WeeklyEventScenario& s) {
                         EXPECT_EQ(s.choice.continent, -1);
                         const auto& v = GameWork::World().villages;
                         // A level 0 village has no level left to lose, so it loses its owner
                         // instead, while its total and trs stay. Village 1 at level 2 falls to 1.
                         EXPECT_EQ(v[0].owner, kNobody);
                         EXPECT_EQ(v[0].total, 500);
                         EXPECT_EQ(v[0].trs, 7);
                         EXPECT_EQ(v[1].lv, 1u);
                         EXPECT_EQ(v[2].owner, 2u) << "continent 2 untouched";
                     }});
    cases.push_back({"38 fire in week 11 of the first area: continent 0; payments in player order, debt to the nine-digit limit",
                     38, 11, 0,
                     [] {
                         // Bob's village has a lower number than Ann's, yet Ann's payment is
                         // expected first. Going through the villages instead of the players would
                         // swap the two 2236 lines.
                         SetVillage(5, 0, 2, 1, 100, 3);
                         SetVillage(6, 0, 0, 0, 40);
                         SetVillage(7, 0, 0, kNobody, 70, 2);
                         SetVillage(8, 1, 2, 2, 90);
                         // Only 999 above the lowest allowed value, so a payment of 5500 must stop
                         // at the limit.
                         GameWork::GetPlayerParam(0).p.money = -999999000;
                         GameWork::GetPlayerParam(1).p.money = 3000;
                     },
                     Fixed({{2234, {}},
                            {2235, {ContinentName(0)}},
                            {2236, {"Ann", "5500"}},
                            {2236, {"Bob", "22000"}}}),
                     NoDraws(),
                     [](const TestSupport::WeeklyEventScenario&) {
                         // -999999000 - 5500 would be -1000004500, so the debt stops at
                         // -999999999, although the line still names the full 5500. Bob is far
                         // from the limit: 3000 - 22000 = -19000.
                         EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, -999999999);
                         EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, -19000);
                         const auto& v = GameWork::World().villages;
                         // All three villages of continent 0 are emptied, including village 7,
                         // which belongs to nobody and so brings no payment line. An empty village
                         // has total 0 and trs -1.
                         for (int k : {5, 6, 7}) {
                             EXPECT_EQ(v[k].total, 0) << k;
                             EXPECT_EQ(v[k].trs, -1) << k;
                         }
                         EXPECT_EQ(v[8].total, 90) << "continent 1 untouched";
                     }});
    cases.push_back({"39 epidemic in week 5: every village of the world", 39, 5, 1,
                     [] {
                         // Cid holds two villages, on continents 3 and 0, and gets a single line
                         // with the sum of 10000. Ann's one village costs her 5000, and her line
                         // comes first although its number is higher.
                         SetVillage(5, 3, 2, 2, 100, 3);
                         SetVillage(6, 0, 0, 2, 40);
                         SetVillage(7, 0, 1, 0);
                         SetVillage(8, 1, 0, kNobody, 90, 1);
                     },
                     Fixed({{2238, {}}, {2240, {}}, {2237, {"Ann", "5000"}}, {2237, {"Cid", "10000"}}}), NoDraws(),
                     [](const TestSupport::WeeklyEventScenario&) {
                         EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, -5000);
                         EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, -10000);
                         // Nobody's village is emptied like the others, but no one pays for it.
                         EXPECT_EQ(GameWork::World().villages[8].total, 0);
                         EXPECT_EQ(GameWork::World().villages[8].trs, -1);
                         EXPECT_EQ(GameWork::World().villages[5].trs, -1);
                     }});
    // The village is there to show that the strike sets w_event and leaves total and owner as they
    // were.
    cases.push_back({"40 strike", 40, 2, 1, [] { SetVillage(4, 8, 1, 3, 60); },
                     Fixed({{2241, {}}, {2242, {}}, {2243, {}}}), NoDraws(),
                     [](const TestSupport::WeeklyEventScenario&) {
                         EXPECT_EQ(GameWork::World().turn.w_event, Event::kWeekStrike);
                         EXPECT_EQ(GameWork::World().villages[4].total, 60);
                         EXPECT_EQ(GameWork::World().villages[4].owner, 3u);
                     }});
    cases.push_back({"41 phantom thief: a draw a player, a message for each share above 0", 41, 2, 1,
                     [] {
                         for (int i = 0; i < 4; ++i) {
                             GameWork::GetPlayerParam(i).savings = static_cast<int>(kSavings[i]);
                             GameWork::GetPlayerParam(i).rank = kRanks[i];
                         }
                     },
                     [](const TestSupport::WeeklyEventScenario& s) {
                         // The two opening lines do not depend on the draws; what follows does.
                         // ThiefShare is called with the same savings, rank and draw as in the
                         // check below, so the lines and the final savings must agree with each
                         // other.
                         std::vector<Line> lines{{2244, {}}, {2245, {}}};
                         const std::vector<std::uint32_t> d = ThiefDraws(s);
                         for (int i = 0; i < 4; ++i) {
                             const std::int64_t share = Event::ThiefShare(kSavings[i], int(kRanks[i]), d[std::size_t(i)]);
                             if (share > 0) lines.push_back({2246, {kNames[i], std::to_string(share)}});
                         }
                         return lines;
                     },
                     [](const TestSupport::WeeklyEventScenario&) { return 4; },
                     [](const TestSupport::WeeklyEventScenario& s) {
                         const std::vector<std::uint32_t> d = ThiefDraws(s);
                         for (int i = 0; i < 4; ++i)
                             EXPECT_EQ(GameWork::GetPlayerParam(i).savings,
                                       kSavings[i] - Event::ThiefShare(kSavings[i], int(kRanks[i]), d[std::size_t(i)]))
                                 << kNames[i] << ", draw " << d[std::size_t(i)];
                     }});
    return cases;
}

// One run of a case through the week start with C rand() seeded by seed: the state digest after it.
std::array<std::uint8_t, 16> RunCase(TestSupport::WeeklyBoard& board, const Case& c, unsigned seed) {
    UseWeek(board, c.week, c.story);
    c.setup();
    std::srand(seed);
    TestSupport::MessageRecorder messages;
    TestSupport::WeeklyEventScenario scenario(c.eventNo);
    EXPECT_TRUE(scenario.Run(20000, &messages)) << c.name;
    EXPECT_EQ(scenario.Made(), std::vector<int>{c.eventNo}) << c.name;
    EXPECT_EQ(Lines(messages), c.lines(scenario)) << c.name;
    // For the U-turn this call writes to the village levels, so it has to stay ahead of c.check,
    // which then reads the replayed result.
    EXPECT_EQ(scenario.DrawsAfterChoice(), c.draws(scenario)) << c.name;
    EXPECT_EQ(Event::Work.lastFollowUp, -1) << c.name;
    // The picture in the frame, the earthquake's frame alone; the board map back as it was.
    EXPECT_TRUE(scenario.seen.running) << c.name;
    EXPECT_TRUE(scenario.seen.frame) << c.name;
    EXPECT_EQ(scenario.seen.picture, c.eventNo != 37) << c.name;
    // Rules out the value for "no map", so that the next comparison is between real map numbers.
    EXPECT_NE(scenario.seen.savedMapNo, Event::WorldEvent::kNoMap) << c.name;
    EXPECT_EQ(scenario.mapAtTurnStart, scenario.seen.savedMapNo) << c.name;
    c.check(scenario);
    // Taken before the board is left, so it describes the state the event produced.
    const std::array<std::uint8_t, 16> digest = GameWork::StateDigest(GameWork::CurrentState());
    board.LeaveBoard();
    return digest;
}

TEST(WorldEvents, EachOfTheEventsFromTheUTurnToTheThiefRunsFromTheWeekStartAndIgnoresTheCRandSeed) {
    TestSupport::WeeklyBoard board;
    ASSERT_TRUE(board.started);
    // The range-for keeps the vector returned by Cases() alive for the whole loop, so c stays
    // valid across both runs.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::array<std::uint8_t, 16> first = RunCase(board, c, 1);
        // Lays down the whole position again and changes nothing but the C rand() seed. A
        // difference between the digests would mean that a rand() value had found its way into the
        // game state.
        const std::array<std::uint8_t, 16> second = RunCase(board, c, 977);
        EXPECT_EQ(first, second) << c.name << ": another C rand() seed changed the game";
    }
}

TEST(WorldEvents, TheUTurnWithoutItsSheetOrWithADamagedPictureSaysSoAndStillMovesTheTownsfolk) {
    TestSupport::WeeklyBoard board;
    ASSERT_TRUE(board.started);
    const std::string folder = "/GameData/app/Event/EV/EV50PI/";
    // The first list takes the sprite sheet away and the second damages the picture, each under
    // its plain and its H_ name. Both faults are present in the same run, and they must be in
    // place before the scenario loads its files.
    TestSupport::ChangedFiles files({folder + "I_UTURN.spranm", folder + "H_I_UTURN.spranm"},
                                    {folder + "I_G.mpd", folder + "H_I_G.mpd"});
    UseWeek(board, 2, 1);
    SetVillage(0, 0, 2, 0);
    SetVillage(1, 0, 0, 1);
    TestSupport::MessageRecorder messages;
    TestSupport::WeeklyEventScenario scenario(34);
    testing::internal::CaptureStderr();
    const bool ran = scenario.Run(20000, &messages);
    // Read before the ASSERT below: an early return with the capture still open would break the
    // next test that captures stderr.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ran);
    EXPECT_NE(log.find("EV50PI/I_UTURN.spranm"), std::string::npos) << log;
    EXPECT_NE(log.find("EV50PI/I_G.mpd"), std::string::npos) << log;
    // No sprite to wait for: the scene goes on to its lines and its move.
    const std::vector<Line> lines{{2223, {}}, {2224, {}}, {2225, {VillageName(0), VillageName(1)}}};
    EXPECT_EQ(Lines(messages), lines);
    EXPECT_EQ(GameWork::World().villages[0].lv, 1u);
    EXPECT_EQ(GameWork::World().villages[1].lv, 1u);
}

// Player 0's turn ends on village 0: the command menu is left out and puts the piece there; the
// visit starts from `state`. turnOne turns true when player 1's turn starts.
class TurnEndsOnVillageZero {
public:
    // Wraps four makers. In each lambda `f` is read while the arguments are evaluated, before the
    // Scope replaces the maker, so it holds the earlier function and the wrapper can pass the call
    // on. Two wrappers also keep `this`, so the object must stay where it was built.
    explicit TurnEndsOnVillageZero(CRandom::State state)
        : m_menu(Game::Makers::plPlay,
                 [f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     // Other players still get the real menu; just player 0's is replaced.
                     if (GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = unsigned(Game::VillageDefaults[0].column);
                     p->cy = unsigned(Game::VillageDefaults[0].row);
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_visit(GameWork::Makers::villageVisit,
                  [state, f = GameWork::Makers::villageVisit.Get()](int village) {
                      // Sets the generator at the last moment before the visit, so draws made
                      // earlier in the turn cannot shift the one the test has picked.
                      CRandom::GetInstance()->SetState(state);
                      return f(village);
                  }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == 1) turnOne = true;
                      return f(a, b);
                  }),
          m_made(Event::EventFactoryTable[39], [this, f = Event::EventFactoryTable[39].Get()](int n, int bg, int extra) {
              ++made39;
              return f(n, bg, extra);
          }) {}

    // Declared before the scopes, as is made39: members are destroyed in reverse order, so the
    // wrappers that write to these two go first.
    bool turnOne = false;
    std::atomic<int> made39{0};

private:
    TurnTest::AutoSlotScope m_autoSlot;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<TurnTest::CoPtr(int)>::Scope m_visit;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
    Game::Maker<Event::EventCreator>::Scope m_made;
};

TEST(WorldEvents, AGagGiftInARivalsCityBringsThePlagueOnThatCityAlone) {
    TestSupport::WeeklyBoard board;
    ASSERT_TRUE(board.started);
    // The turn cycle opens the story's areas; the next tests of the process see them as they were.
    TestSupport::ScopedValue<std::int32_t> areas{Game::AreaIndex, Game::AreaIndex};
    TestSupport::ScopedValue<std::int32_t> first{Game::AreaFirstVillage, Game::AreaFirstVillage};
    // Week 3, a Tuesday: Ann (a computer) holds a Steak Knife and a Gag Gift and ends her turn in
    // Bob's city 0, which holds 5000 and treasure 29; Cid's village 9 is not visited.
    BoardRecord record;
    record.Computer(1).Computer(1).Computer(1).Story(1).Calendar(3, 2).VillainWaits();
    record.Player(0).x = 57;
    record.Player(0).y = 63;
    record.Player(1).money = 1000;
    board.UseRecord(record);
    for (int i = 0; i < 3; ++i)
        GameWork::GetPlayerParam(i).p.name = kNames[i];
    GameWork::PlayerParam& ann = GameWork::GetPlayerParam(0);
    ann.item.fill(0);
    ann.item[0] = 3;
    ann.item[1] = unsigned(GameWork::VillageRules::kGagGift);
    // Has to match the two slots filled above.
    ann.n_item = 2;
    ann.p.hp = ann.p.max_hp;
    SetVillage(0, 0, 2, 1, 5000, 29);
    SetVillage(9, 0, 0, 2, 700, 5);
    // The visit's own event draw is 6 of 8: none.
    CRandom::State state{};
    for (std::int32_t seed = 1;; ++seed) {
        CRandom probe(seed);
        // Saved before the probe draws, so the visit starting from this state gets the tested
        // number as its first draw. Saving it after Next would hand the visit the number that
        // follows.
        probe.GetState(state);
        if (probe.Next(2147483647) % 8 == 6) break;
    }
    // Must exist before the turn cycle is entered, so that the replaced makers are the ones it
    // meets.
    TurnEndsOnVillageZero at(state);
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    // Waits for the start of player 1's turn, by which time Ann's visit and the event after it are
    // over and the records can be checked.
    ASSERT_TRUE(TurnTest::Play([&] { return at.turnOne; }, 12000, "Ann's visit and the plague", &messages));
    EXPECT_EQ(at.made39.load(), 1);
    const std::vector<Line> lines{{2238, {}}, {2239, {VillageName(0), Text(4546), "Bob"}}, {2237, {"Bob", "3000"}}};
    EXPECT_EQ(Lines(messages), lines);
    const GameWork::VILLAGE& city = GameWork::World().villages[0];
    EXPECT_EQ(city.total, 0);
    EXPECT_EQ(city.trs, -1);
    EXPECT_EQ(city.owner, 1u);
    // 1000 - 3000 = -2000: the payment may push the owner into debt.
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, -2000);
    EXPECT_EQ(GameWork::World().villages[9].total, 700) << "other villages keep what they hold";
    EXPECT_EQ(GameWork::World().villages[9].trs, 5);
}

TEST(WorldEvents, TheSingleVillagePlagueNamesNobodyForAnUnownedVillageAndStrikesNothingOffAVillage) {
    TestSupport::WeeklyBoard board;
    ASSERT_TRUE(board.started);
    // Hides the outer Case inside this test; here a case is just a square and what should follow
    // from it.
    struct Case {
        const char* name;
        int squareKind;
        std::vector<Line> lines;
        int totalOfVillage5;
    };
    // With kind 125 the lines must name village 5. With kind 20 the event opens with 2238 and ends
    // there, leaving the village its 400.
    const std::vector<Case> cases{
        {"nobody's village 5: struck, nobody pays, no owner named", 125,
         {{2238, {}}, {2239, {VillageName(5), Text(4545), ""}}}, 0},
        {"a plain square: nothing struck", 20, {{2238, {}}}, 400},
    };
    for (const Case& c : cases) {
        board.UseRecord(BoardRecord().Computer().Computer().Calendar(4, 3).Story(1));
        GameWork::GetPlayerParam(0).p.money = 100;
        GameWork::GetPlayerParam(1).p.money = 100;
        // Set anew for each case, since the first one empties the village.
        SetVillage(5, 0, 1, kNobody, 400, 8);
        TestSupport::MessageRecorder messages;
        // The square is set in a step of its own before the event runs, because the event takes
        // the village to strike from it.
        auto scene = TestSupport::BoardScene::Steps({
            [&c](TestSupport::BoardScene&) { Game::CurrentSquareKind = c.squareKind; },
            [](TestSupport::BoardScene& s) { s.RunEvent(39); },
        });
        ASSERT_NE(board.Enter(scene), nullptr) << c.name;
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 3000, c.name));
        EXPECT_EQ(Lines(messages), c.lines) << c.name;
        EXPECT_EQ(GameWork::World().villages[5].total, c.totalOfVillage5) << c.name;
        EXPECT_EQ(GameWork::World().villages[5].owner, kNobody) << c.name;
        // Both players start with 100 and must still have it, which shows that the cost of an
        // unowned village is not passed on to anyone.
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 100) << c.name;
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, 100) << c.name;
        EXPECT_EQ(Event::Work.lastFollowUp, -1) << c.name;
        board.LeaveBoard();
    }
}

} // namespace BoomQuakeThiefEventsTestLocal
