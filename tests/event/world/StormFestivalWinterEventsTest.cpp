// The drought, the tornado, the autumn festival, the sports day and the three winter events through
// the real event manager on a board of computer players: the picture in its frame, the guide's words
// with their arguments in order, the records each changes, the draws each makes, the board map as it
// was and no follow-up.
#include "event/world/WorldEventBoard.h"

#include "event/world/WeeklyEventScenario.h"
#include "event/world/WorldEvent.h"
#include "event/world/WorldEventRules.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/rules/Money.h"
#include "support/MessageRecorder.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace StormFestivalWinterEventsTestLocal {

using TestSupport::BoardRecord;
using WorldEventTest::Board;
using WorldEventTest::kBoardMap;

// With two players, a village belongs to a player only when its owner is 0 or 1; the drought case
// below depends on this.
BoardRecord TwoComputers() {
    return BoardRecord().Computer().Computer().Calendar(8, 0, 2).Story(3).CurrentPlayer(1);
}

BoardRecord FourComputers() {
    // Player 2 is the one acting, so a payout that began with the acting player instead of player
    // 0 would show in the order of the festival's messages.
    return BoardRecord().Computer().Computer().Computer().Computer().Calendar(8, 0, 2).Story(3).CurrentPlayer(
        2);
}

// A face message of the guide and a plain message, as the recorder describes them.
std::string Face(int text, unsigned flags, const std::vector<std::string>& args = {}) {
    // The expected message goes through the same Describe as the recorded ones, so the two compare
    // as plain strings. The arguments are added in the order given, which must be the order the
    // event passes them in.
    Game::ShownMessage m;
    m.textId = text;
    m.flags = static_cast<int>(flags);
    m.face = Event::WorldEvent::kGuideFace;
    for (const std::string& a : args)
        m.args.push_back(String::CStringBase::Arg(a));
    return TestSupport::MessageRecorder::Describe(m);
}
std::string Plain(int text, unsigned flags, const std::vector<std::string>& args = {}) {
    // Leaves m.face at its default; that is the one difference from Face.
    Game::ShownMessage m;
    m.textId = text;
    m.flags = static_cast<int>(flags);
    for (const std::string& a : args)
        m.args.push_back(String::CStringBase::Arg(a));
    return TestSupport::MessageRecorder::Describe(m);
}

// Every run: the picture in its frame, no follow-up, and the board's map number as it was.
void ExpectFramedRun(const Board::Seen& seen, const std::string& name, bool picture = true) {
    // The callers in this file leave picture at true. The test that strips the sheet and picture
    // makes its own checks instead of calling this.
    EXPECT_EQ(seen.picture, picture) << name;
    EXPECT_TRUE(seen.frame) << name;
    EXPECT_EQ(seen.out.lastFollowUp, Event::kNoFollowUp) << name;
    EXPECT_EQ(seen.mapAfter, kBoardMap) << name;
}

// The stored income and treasure of the villages in one string: 'x' emptied, '.' kept.
std::string Emptied(const std::vector<int>& villages) {
    std::string out;
    for (const int v : villages) {
        const GameWork::VILLAGE& village = GameWork::World().villages[v];
        // A village with one field cleared and the other kept gives '?', for example total 0 with
        // trs 21. No expected string holds a '?', so a half-done wipe fails the comparison.
        out += village.total == 0 && village.trs == -1   ? 'x'
               : village.total != 0 && village.trs != -1 ? '.'
                                                         : '?';
    }
    return out;
}

// The area totals the board shows are the sums of the villages' stored income.
void ExpectAreaTotalsSummed(const std::string& name) {
    // SetWipeVillages writes the villages without touching banks, so the totals match only if they
    // are summed after the wipe. With the tornado on continent 2, village 0 keeps 500 for player 0
    // in area 0 and village 5 keeps 550 for player 1 in area 5; both must be in the banks.
    const GameWork::WorldRecord& world = GameWork::World();
    for (int area = 0; area < GameWork::WorldRecord::kBankCount; ++area)
        for (int player = 0; player < 4; ++player) {
            std::int64_t sum = 0;
            // The casts matter for the odd owners: 0xFFFFFFFF becomes -1 and nobody is 4, and
            // neither equals a player number from 0 to 3, so those villages add to no total.
            for (const GameWork::VILLAGE& v : world.villages)
                if (int(v.continent) == area && int(v.owner) == player) sum += v.total;
            EXPECT_EQ(world.banks[area].total[player], sum)
                << name << ", area " << area << ", player " << player;
        }
}

// Villages 0-5 set for the wipes: continent, owner, stored income and a treasure each.
const std::vector<int> kWipeVillages{0, 1, 2, 3, 4, 5};
// Must run before the event, as it overwrites all the fields that Emptied reads. Levels are left
// as the board's record has them.
void SetWipeVillages() {
    struct Row {
        unsigned continent, owner;
    };
    // Continents 0 and 2 each hold owned and unowned villages. A wipe by owner and a wipe by
    // continent therefore leave different strings: "xx...x" for the drought, ".xx.x." for the
    // tornado on continent 2.
    const Row rows[] = {{0, 0}, {2, 1}, {2, 4}, {0, 4}, {2, 0xFFFFFFFFu}, {5, 1}};
    for (int v = 0; v < 6; ++v) {
        GameWork::VILLAGE& village = GameWork::World().villages[v];
        village.continent = rows[v].continent;
        village.owner = rows[v].owner;
        // The stored income runs from 500 to 550 and the treasure from 20 to 25, so no village
        // starts at the emptied values 0 and -1, and an 'x' can come only from the wipe.
        village.total = 500 + 10 * v;
        village.trs = 20 + v;
    }
}

TEST(WorldEvents, TheDroughtAndTheTornadoEmptyVillagesAndTheAreasAreSummedAgain) {
    Board board;
    struct Case {
        const char* name;
        int eventNo;
        int continentSel;
        const char* emptied;
    };
    const std::vector<Case> cases{
        {"drought: the players' villages", 42, -1, "xx...x"},
        {"tornado on continent 2: owned or not", 43, 2, ".xx.x."},
        {"tornado with every continent: the first", 43, -1, "x..x.."},
    };
    for (const Case& c : cases) {
        const Board::Seen seen = board.RunWorld(c.eventNo, TwoComputers(), [&c] {
            SetWipeVillages();
            // The drought goes by owner and gets -1 here. For the tornado, 2 strikes that
            // continent and -1 is read as continent 0.
            Event::Work.continentSel = c.continentSel;
        });
        ExpectFramedRun(seen, c.name);
        EXPECT_EQ(seen.out.draws, 0) << c.name;
        EXPECT_EQ(Emptied(kWipeVillages), c.emptied) << c.name;
        ExpectAreaTotalsSummed(c.name);
        std::vector<std::string> words;
        if (c.eventNo == 42) {
            words = {Face(2247, 33), Face(2248, 4)};
        } else {
            // Repeats the event's reading of -1 as the first continent: -1 gives text 817,
            // continent 2 gives text 819. Message 2251 takes the name twice.
            const std::string continent = GetText(817 + (c.continentSel < 0 ? 0 : c.continentSel));
            words = {Face(2249, 33), Face(2250, 4), Plain(2251, 0, {continent, continent})};
        }
        EXPECT_EQ(seen.messages, words) << c.name;
    }
}

TEST(WorldEvents, TheFestivalPaysEveryOwnerInPlayerOrderWithinNineDigits) {
    Board board;
    // Week 8, player 2 acting: player 0 owns two villages and a city (2 x 8,000 + 24,000) and is
    // near the limit; player 2 a town (12,000); players 1 and 3 nothing; nobody's city pays nobody.
    const Board::Seen seen = board.RunWorld(44, FourComputers(), [] {
        // Takes every village from its owner first, so that the bonuses come from the rows below
        // alone and not from villages the board's record may hold.
        for (GameWork::VILLAGE& v : GameWork::World().villages)
            v.owner = 4;
        const struct {
            int village;
            unsigned lv, owner;
        } rows[] = {{0, 0, 0}, {7, 0, 0}, {20, 2, 0}, {33, 1, 2}, {40, 2, 4}};
        for (const auto& r : rows) {
            GameWork::World().villages[r.village].lv = r.lv;
            GameWork::World().villages[r.village].owner = r.owner;
        }
        // Three different starting purses: one that the bonus pushes past the limit, one in debt,
        // and one that gets no bonus and must stay at 5.
        GameWork::GetPlayerParam(0).p.money = 999999000;
        GameWork::GetPlayerParam(2).p.money = -100;
        GameWork::GetPlayerParam(1).p.money = 5;
    });
    ExpectFramedRun(seen, "festival");
    EXPECT_EQ(seen.out.draws, 0);
    // 999,999,000 + 40,000 would be 1,000,039,000, so the purse stops at the limit. The message
    // checked below still names the full 40000, not the part that fitted.
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, Game::kMoneyLimit);
    // The bonus pays off the debt first: -100 + 12,000 = 11,900.
    EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 11900);
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, 5);
    // The messages name player 0 before player 2 although player 2 is acting. Players 1 and 3 have
    // a bonus of 0 and get no message.
    const std::string first = GameWork::GetPlayerParam(0).p.name, third = GameWork::GetPlayerParam(2).p.name;
    EXPECT_EQ(seen.messages,
              (std::vector<std::string>{Face(2252, 33), Face(2253, 4), Plain(2254, 0, {first, "40000"}),
                                        Plain(2254, 0, {third, "12000"})}));
}

TEST(WorldEvents, TheSportsDayDrawsItsRaceAndPutsTheRunnersOnTheStartSquare) {
    Board board;
    struct Case {
        const char* name;
        bool footrace;
        int w_event;
        unsigned column, row;
        int draws;
    };
    // The footrace uses one draw, for the race itself. The shopping race uses four: the race, item
    // or field magic, the row in that list, and the count.
    const std::vector<Case> cases{
        {"the footrace from the Arena", true, 7, 63, 50, 1},
        {"the shopping race from the castle", false, 6, 66, 60, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> rands;
        const Board::Seen seen = board.RunWorld(45, FourComputers(), [&] {
            for (int i = 0; i < 4; ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                // These starting values differ from what the event writes to a runner (0 for ct,
                // map and status[23], and the start square). A runner who was not reset and a
                // sitting-out player who was moved both show up in the checks at the end.
                p.ct = 5;
                p.p.map = 2;
                p.p.cx = 10;
                p.p.cy = 11;
                p.p.status[23] = 3;
            }
            // Player 3 is wanted and player 1 the devil: they sit out.
            GameWork::GetPlayerParam(3).p.status[14] = 1;
            GameWork::GetPlayerParam(1).flg |= 0x4;
            // Cleared so that the footrace can be shown to leave goods at 0, and so that the
            // shopping race's goods and count must come from this run.
            GameWork::World().turn.goods = 0;
            GameWork::World().turn.num = 0;
            WorldEventTest::NextRandOdd(c.footrace);
            // Must follow NextRandOdd, so that rands lists the same four numbers the event is
            // about to draw: rands[0] is the race, odd for the footrace, and rands[1] to rands[3]
            // settle the goods and count.
            rands = TestSupport::DrawsFrom(TestSupport::Random(), 4);
        });
        ExpectFramedRun(seen, c.name);
        EXPECT_EQ(seen.out.draws, c.draws) << c.name;
        const GameWork::TURN& turn = GameWork::World().turn;
        EXPECT_EQ(turn.w_event, c.w_event) << c.name;
        const std::string race = GetText(c.footrace ? 2256 : 2255);
        std::vector<std::string> words{Face(2257, 33), Face(2258, 3, {race})};
        if (c.footrace) {
            words.push_back(Face(2260, 4, {race}));
            EXPECT_EQ(turn.goods, 0) << c.name;
        } else {
            // The lists are written out here instead of asking Event::SportsGoods, so the event is
            // checked against independent values. For example, rands[1] = 7 is odd and picks the
            // item list, and rands[2] = 9 leaves row 1, which is goods 13.
            const int goods = rands[1] % 2 != 0
                                  ? std::array<int, 8>{4, 13, 1, 22, 29, 30, 32, 27}[rands[2] % 8]
                                  : std::array<int, 8>{257, 294, 259, 273, 274, 272, 276, 268}[rands[2] % 8];
            // The count is 2, 3 or 4: a draw of 5 leaves remainder 2 and gives 4.
            const int count = int(rands[3] % 3) + 2;
            EXPECT_EQ(turn.goods, goods) << c.name;
            EXPECT_EQ(turn.num, count) << c.name;
            words.push_back(
                Face(2259, 4, {race, GetText(Event::SportsGoodsName(goods)), std::to_string(count)}));
        }
        EXPECT_EQ(seen.messages, words) << c.name;
        for (int i = 0; i < 4; ++i) {
            const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            const bool runs = i == 0 || i == 2;
            const std::string who = std::string(c.name) + ", player " + std::to_string(i);
            // Players 1 and 3 must keep all five starting values; players 0 and 2 must have all
            // five replaced.
            EXPECT_EQ(p.ct, runs ? 0 : 5) << who;
            EXPECT_EQ(p.p.map, runs ? 0 : 2) << who;
            EXPECT_EQ(p.p.cx, runs ? c.column : 10u) << who;
            EXPECT_EQ(p.p.cy, runs ? c.row : 11u) << who;
            EXPECT_EQ(p.p.status[23], runs ? 0 : 3) << who;
        }
    }
}

TEST(WorldEvents, TheWinterEventsPutTheirStateInForceAfterTheirWords) {
    Board board;
    struct Case {
        const char* name;
        int eventNo;
        int w_event;
        std::vector<std::string> words;
    };
    // For these three events w_event is the event number less 43, a relation the test without
    // sheet and picture uses directly.
    const std::vector<Case> cases{
        {"hibernation", 46, 3, {Face(2261, 33), Face(2262, 4)}},
        {"cold snap", 47, 4, {Face(2263, 33), Face(2264, 4)}},
        {"sale", 48, 5, {Face(2265, 33), Face(2266, 4)}},
    };
    for (const Case& c : cases) {
        const Board::Seen seen = board.RunWorld(c.eventNo, TwoComputers(), [] {
            // Every enemy starts at 0, and the same board serves all three cases. Without this
            // reset, enemies left at 127 by the hibernation could be counted in the cold snap and
            // the sale, which expect none.
            for (int n = 0; n < GameWork::WorldRecord::kEnemyCount; ++n)
                GameWork::GetEnemy(n).p.status[1] = 0;
        });
        ExpectFramedRun(seen, c.name);
        EXPECT_EQ(seen.out.draws, 0) << c.name;
        EXPECT_EQ(GameWork::World().turn.w_event, c.w_event) << c.name;
        EXPECT_EQ(seen.messages, c.words) << c.name;
        int asleep = 0;
        for (int n = 0; n < GameWork::WorldRecord::kEnemyCount; ++n)
            asleep += GameWork::GetEnemy(n).p.status[1] == 127;
        // The hibernation must set status[1] to exactly 127 on every enemy; the other two events
        // must set it on none.
        EXPECT_EQ(asleep, c.eventNo == 46 ? GameWork::WorldRecord::kEnemyCount : 0) << c.name;
    }
}

TEST(WorldEvents, AnotherSeedOfTheCGeneratorChangesNoRecordAndNoCRandomState) {
    Board board;
    // The sports day twice: the footrace, then the shopping race with its goods and count.
    for (const int run : {42, 43, 44, 45, -45, 46, 47, 48}) {
        // A negative entry in the list stands for the same event with an even first draw: -45 runs
        // event 45 as the shopping race.
        const int eventNo = run < 0 ? -run : run;
        std::vector<std::array<std::uint8_t, 16>> records;
        std::vector<CRandom::State> states;
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            board.RunWorld(eventNo, FourComputers(), [seed, run] {
                SetWipeVillages();
                Event::Work.continentSel = 2;
                // Each run starts from the same CRandom state, leaving the C seed as the one
                // deliberate difference between the four runs.
                CRandom::GetInstance()->SetState({1, 77});
                // Must come after SetState, which would otherwise undo the choice of race.
                if (run == 45 || run == -45) WorldEventTest::NextRandOdd(run > 0);
                std::srand(seed);
            });
            // One digest stands for the whole game state, so a record that took its value from
            // rand() would set this run apart from the first.
            records.push_back(GameWork::StateDigest(GameWork::CurrentState()));
            CRandom::State state{};
            CRandom::GetInstance()->GetState(state);
            states.push_back(state);
        }
        // Each later run is compared with the first. Seeds start at 1, so index k belongs to seed
        // k + 1, as the failure text says.
        for (std::size_t k = 1; k < records.size(); ++k) {
            EXPECT_TRUE(records[k] == records[0]) << "the game state, event " << run << ", seed " << k + 1;
            EXPECT_EQ(states[k].state, states[0].state) << "event " << run << ", seed " << k + 1;
            EXPECT_EQ(states[k].counter, states[0].counter) << "event " << run << ", seed " << k + 1;
        }
    }
}

TEST(WorldEvents, WithoutTheirSheetAndPictureTheEventsEndWithTheirChanges) {
    Board board;
    for (int eventNo = 42; eventNo <= 48; ++eventNo) {
        // The files did not load: no sheet, and the frame alone of the backgrounds.
        const Game::Maker<Event::EventCreator>::Scope bare(
            Event::EventFactoryTable[eventNo], [real = Event::EventFactoryTable[eventNo].Get()](int n, int bg, int extra) {
                // real was taken from the table as an argument, before the scope put this wrapper
                // in its place. The call therefore makes the real event and does not come back
                // into the wrapper.
                std::shared_ptr<Event::EventBehaviour> event = real(n, bg, extra);
                event->SetSpriteAnime(0, nullptr);
                // An event with a single background has nothing after its frame to erase, hence
                // the size check.
                if (event->GetBGs().size() > 1) event->EraseBGs(1, 1);
                return event;
            });
        const Board::Seen seen = board.RunWorld(eventNo, FourComputers(), [] {
            SetWipeVillages();
            Event::Work.continentSel = 2;
        });
        EXPECT_EQ(seen.out.lastFollowUp, Event::kNoFollowUp) << eventNo;
        EXPECT_EQ(seen.mapAfter, kBoardMap) << eventNo;
        // Each of these events speaks at least two messages, and must still do so with nothing to
        // draw.
        EXPECT_GE(seen.messages.size(), 2u) << eventNo;
        const int w_event = GameWork::World().turn.w_event;
        if (eventNo == 42 || eventNo == 43) {
            // Village 1 belongs to player 1 and lies on continent 2, so the drought strikes it by
            // owner and the tornado by continent. It started with 510.
            EXPECT_EQ(GameWork::World().villages[1].total, 0) << eventNo;
        }
        if (eventNo == 45) {
            // The generator is not steered here, so either race may come up.
            EXPECT_TRUE(w_event == 6 || w_event == 7) << eventNo;
        }
        if (eventNo >= 46) {
            EXPECT_EQ(w_event, eventNo - 43) << eventNo;
        }
    }
}

// ---- Reached through the real week start ----

// Four computers on day 0 of week, player 0 next; every village nobody's on continent 8 but the
// ones a case sets.
void UseWeek(TestSupport::WeeklyBoard& board, int week, int story) {
    // The record has to be in place before the loop below, which then clears the villages in it. A
    // case's own setup comes after this function, or its villages would be wiped again.
    board.UseRecord(BoardRecord()
                        .Computer()
                        .Computer()
                        .Computer()
                        .Computer()
                        .Calendar(week, 0)
                        .CurrentPlayer(0)
                        .Story(story)
                        .VillainWaits());
    for (GameWork::VILLAGE& v : GameWork::World().villages) {
        v.lv = 0;
        v.owner = 4;
        v.continent = 8;
        v.total = 0;
        v.trs = -1;
    }
}

void Own(int village, unsigned continent, unsigned lv, unsigned owner) {
    GameWork::VILLAGE& v = GameWork::World().villages[village];
    v.continent = continent;
    v.lv = lv;
    v.owner = owner;
    // Income and treasure start away from the emptied values 0 and -1, so a wipe can be told from
    // a village left alone. The owner may also be 4, for a village that is nobody's.
    v.total = 900;
    v.trs = 12;
}

// The words of events 42-48 among all the messages of the week start.
std::vector<int> WorldWords(const TestSupport::MessageRecorder& messages) {
    std::vector<int> ids;
    // The range runs from the drought's first message, 2247, to the sale's last, 2266. Other
    // messages of the week start are dropped and the order of the rest is kept.
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 2247 && m.textId <= 2266) ids.push_back(m.textId);
    return ids;
}

struct WeekCase {
    const char* name;
    int eventNo;
    int week, story;
    // Set for the tornado alone, the one case here that strikes a chosen continent.
    std::optional<int> continent;
    std::function<void()> setup;
    // The words and the draws after the choice, from the generator the choice left.
    std::function<std::vector<int>(const CRandom::State&)> words;
    // Takes the generator state because the sports day uses one draw or four depending on it; the
    // other cases ignore it and return 0.
    std::function<int(const CRandom::State&)> draws;
    std::function<void()> check;
};

std::function<std::vector<int>(const CRandom::State&)> Words(std::vector<int> ids) {
    // Holds its own copy of ids, since the function is called after Words has returned.
    return [ids](const CRandom::State&) { return ids; };
}

// The sports day's race follows the first draw after the choice: odd the footrace (one draw), even
// the shopping race (four).
bool FootraceAfter(const CRandom::State& after) {
    return TestSupport::DrawsFrom(after, 1)[0] % 2 != 0;
}

std::vector<WeekCase> WeekCases() {
    const auto none = [](const CRandom::State&) { return 0; };
    // The inner function copies w for the same reason: it runs as a case's check, long after
    // WeekCases has returned.
    const auto state = [](int w) { return [w] { EXPECT_EQ(GameWork::World().turn.w_event, w); }; };
    return {
        {"drought", 42, 5, 1, std::nullopt,
         [] {
             // Village 3 belongs to player 2 and must be emptied; village 9 is nobody's and must
             // keep its 900.
             Own(3, 0, 1, 2);
             Own(9, 0, 0, 4);
         },
         Words({2247, 2248}), none,
         [] {
             EXPECT_EQ(GameWork::World().villages[3].total, 0);
             EXPECT_EQ(GameWork::World().villages[9].total, 900);
         }},
        {"tornado", 43, 6, 3, 1,
         [] {
             // Nobody's village 3 and player 0's city 4 both lie on the struck continent 1, so
             // both are emptied. Player 1's village 9 on continent 0 is spared.
             Own(3, 1, 0, 4);
             Own(4, 1, 2, 0);
             Own(9, 0, 0, 1);
         },
         Words({2249, 2250, 2251}), none,
         [] {
             EXPECT_EQ(GameWork::World().villages[3].trs, -1);
             EXPECT_EQ(GameWork::World().villages[4].total, 0);
             EXPECT_EQ(GameWork::World().villages[9].total, 900);
         }},
        {"festival", 44, 8, 1, std::nullopt,
         [] {
             Own(3, 0, 2, 1);
             GameWork::GetPlayerParam(1).p.money = 1000;
         },
         Words({2252, 2253, 2254}), none,
         [] { EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, 1000 + 8 * 3000); }},
        {"sports day", 45, 9, 1, std::nullopt, [] {},
         [](const CRandom::State& after) {
             return FootraceAfter(after) ? std::vector<int>{2257, 2258, 2260}
                                         : std::vector<int>{2257, 2258, 2259};
         },
         [](const CRandom::State& after) { return FootraceAfter(after) ? 1 : 4; },
         [] {
             // Either race is accepted here, because the expected words and draws already follow
             // the race that the generator picks.
             const int w = GameWork::World().turn.w_event;
             EXPECT_TRUE(w == 6 || w == 7) << w;
         }},
        {"hibernation", 46, 11, 1, std::nullopt, [] {}, Words({2261, 2262}), none, state(3)},
        {"cold snap", 47, 11, 1, std::nullopt, [] {}, Words({2263, 2264}), none, state(4)},
        {"sale", 48, 12, 1, std::nullopt, [] {}, Words({2265, 2266}), none, state(5)},
    };
}

TEST(WorldEvents, EachOfTheEventsFromTheDroughtToTheSaleRunsFromTheWeekStart) {
    TestSupport::WeeklyBoard board;
    ASSERT_TRUE(board.started);
    for (const WeekCase& c : WeekCases()) {
        SCOPED_TRACE(c.name);
        // The order matters: UseWeek clears the villages, then setup gives out the ones the case
        // needs, and the scenario is built on the finished world.
        UseWeek(board, c.week, c.story);
        c.setup();
        TestSupport::MessageRecorder messages;
        TestSupport::WeeklyEventScenario scenario(c.eventNo, c.continent);
        ASSERT_TRUE(scenario.Run(20000, &messages));
        // Exactly one event may be made, the one asked for; a second event in the same week start
        // would lengthen the list.
        EXPECT_EQ(scenario.Made(), std::vector<int>{c.eventNo});
        // The expectation is worked out from the generator as the choice left it, which is where
        // the event's own draws begin.
        EXPECT_EQ(WorldWords(messages), c.words(scenario.choice.after));
        EXPECT_EQ(scenario.DrawsAfterChoice(), c.draws(scenario.choice.after));
        EXPECT_EQ(Event::Work.lastFollowUp, -1);
        EXPECT_TRUE(scenario.seen.running);
        EXPECT_TRUE(scenario.seen.picture);
        EXPECT_TRUE(scenario.seen.frame);
        // Shows that a map number really was saved. Without it the next comparison could pass with
        // both sides at kNoMap.
        EXPECT_NE(scenario.seen.savedMapNo, Event::WorldEvent::kNoMap);
        EXPECT_EQ(scenario.mapAtTurnStart, scenario.seen.savedMapNo);
        // The check reads the records before the board is left and the next case replaces them.
        c.check();
        board.LeaveBoard();
    }
}

} // namespace StormFestivalWinterEventsTestLocal
