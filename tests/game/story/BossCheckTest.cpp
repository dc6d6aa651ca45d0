// The boss check at the start of a turn, through the real turn cycle with computer players: the
// darkness countdown, the villain's action gate, the area-6 pick, the entrance argument, what the
// entrance's result leads to, and the road to the next area.
#include "game/story/BossCheckFixture.h"

#include "game/checks/CoCheckBoss.h"

#include <algorithm>

namespace BossCheckTestLocal {

using BossCheckTest::Boss;
using BossCheckTest::CheckRecorder;
using BossCheckTest::StateWhoseDrawIs;
using TurnTest::StepLog;

bool Shown(const TestSupport::MessageRecorder& messages, int id) {
    return std::any_of(messages.messages.begin(), messages.messages.end(),
                       [id](const Game::ShownMessage& m) { return m.textId == id; });
}

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

// dark 100 never counts down, 5 counts down without a scene, 1 plays the clearing scene (which
// reads the start map, shows its line and ends at 0 with no map requested), 0 stays.
TEST_F(BossCheck, TheDarknessCountsDownAndItsLastTurnClearsIt) {
    struct Case {
        int dark, after;
        bool scene;
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : {Case{100, 100, false}, Case{5, 4, false}, Case{1, 0, true}, Case{0, 0, false}}) {
        SCOPED_TRACE("dark " + std::to_string(c.dark));
        StepLog log;
        CheckRecorder recorder;
        // The darkness word when the clearing's line is shown.
        struct DarkAtLine : TestSupport::MessageRecorder {
            int dark = -1;
            void Shown(const Game::ShownMessage& message) override {
                if (message.textId == 2393) dark = GameWork::World().turn.dark;
                MessageRecorder::Shown(message);
            }
        } messages;
        RunFirstCheck(2, [&] { GameWork::World().turn.dark = c.dark; }, recorder, log);
        EXPECT_EQ(GameWork::World().turn.dark, c.after);
        EXPECT_EQ(Shown(messages, 2393), c.scene);
        if (c.scene) {
            ASSERT_GE(recorder.run.scenes.size(), 2u);
            EXPECT_EQ(recorder.run.scenes[0], "map 0 story 0");
            EXPECT_EQ(recorder.run.scenes[1], "at 66 60");
            EXPECT_EQ(messages.dark, 1) << "dark 1 marks the clearing under way";
            EXPECT_EQ(recorder.run.loadedMapAfter, -1);
        }
        LeaveBoard();
    }
}

// The villain acts when the boss stands alone on the board, the draw r gives r mod m = 0 (m by
// m_WarusaCount: 5, 6, 10, and 5 for other values) and boss / players is at least 3. A player on
// the boss square blocks him before boss is raised and before the draw.
TEST_F(BossCheck, TheVillainsActionIsGatedByCountRulePlayersAndTheBossSquare) {
    struct Case {
        const char* what;
        int players, warusa, boss;
        std::function<bool(std::uint32_t)> draw;
        bool onSquare, otherStatus;
        int bossAfter;
        bool acts;
        int draws; // draws the check made
        int playerMap = 0; // the map of the player on the boss's square
    };
    const auto mod = [](std::uint32_t m, bool zero) {
        return [m, zero](std::uint32_t r) { return (r % m == 0) == zero; };
    };
    const auto fiveNotTen = [](std::uint32_t r) { return r % 5 == 0 && r % 10 != 0; };
    const auto sixNotFive = [](std::uint32_t r) { return r % 6 == 0 && r % 5 != 0; };
    const auto fiveOnly = [](std::uint32_t r) { return r % 5 == 0 && r % 6 != 0 && r % 10 != 0; };
    const std::vector<Case> cases = {
        {"four players reach 12", 4, 0, 11, mod(5, true), false, false, 12, true, 1},
        {"four players at 11", 4, 0, 10, mod(5, true), false, false, 11, false, 1},
        {"the draw misses", 4, 0, 11, mod(5, false), false, false, 12, false, 1},
        {"rule 1 is one in six", 2, 1, 5, sixNotFive, false, false, 6, true, 1},
        {"rule 2 is one in ten", 2, 2, 5, fiveNotTen, false, false, 6, false, 1},
        {"rule 2 hits", 2, 2, 5, mod(10, true), false, false, 6, true, 1},
        {"rule 3 is as rule 0", 2, 3, 5, fiveOnly, false, false, 6, true, 1},
        {"a player on the boss square", 4, 0, 11, mod(5, true), true, false, 11, false, 0},
        {"a player on that square of another map", 4, 0, 11, mod(5, true), true, false, 12, true, 1, 3},
        {"the boss busy (status 1)", 4, 0, 11, mod(5, true), false, true, 11, false, 0},
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepLog log;
        CheckRecorder recorder;
        recorder.randomState = StateWhoseDrawIs(c.draw);
        recorder.actionResult = 1;
        TestSupport::MessageRecorder messages;
        RunFirstCheck(
            c.players,
            [&] {
                GameWork::PevInstance().m_WarusaCount = GameWork::Pev::WarusaCount(c.warusa);
                GameWork::World().turn.boss = c.boss;
                GameWork::EnemyParam& boss = Boss();
                boss.p.hp = 30;
                boss.p.max_hp = 30;
                boss.p.map = 0;
                boss.p.cx = 40;
                boss.p.cy = 40;
                boss.p.status[1] = c.otherStatus ? 1 : 0;
                if (c.onSquare) {
                    GameWork::Param& p = GameWork::GetPlayerParam(c.players - 1).p;
                    p.map = c.playerMap;
                    p.cx = 40;
                    p.cy = 40;
                }
            },
            recorder, log);
        EXPECT_EQ(GameWork::World().turn.boss, c.bossAfter);
        EXPECT_EQ(recorder.run.actions, c.acts ? 1 : 0);
        EXPECT_EQ(Shown(messages, 2362), c.acts);
        CRandom::State expected = recorder.run.before;
        if (c.draws == 1) {
            CRandom::State saved{};
            CRandom::GetInstance()->GetState(saved);
            CRandom::GetInstance()->SetState(expected);
            CRandom::Rand();
            CRandom::GetInstance()->GetState(expected);
            CRandom::GetInstance()->SetState(saved);
        }
        EXPECT_TRUE(SameState(recorder.run.after, expected)) << "the check draws " << c.draws << " times";
        // With a boss standing, no entrance.
        EXPECT_TRUE(recorder.run.entrances.empty());
        LeaveBoard();
    }
}

// A village handed to a monster: the guards are posted and the villain names the village, its size
// word and the monster beside his portrait.
TEST_F(BossCheck, AVillageHandedToAMonsterIsGuardedAndNamed) {
    TurnTest::AutoSlotScope autoSlot;
    StepLog log;
    CheckRecorder recorder;
    recorder.randomState = StateWhoseDrawIs([](std::uint32_t r) { return r % 5 == 0; });
    recorder.actionResult = 2;
    TestSupport::MessageRecorder messages;
    std::string villageName;
    RunFirstCheck(
        2,
        [&] {
            GameWork::World().turn.boss = 5;
            Boss().p.hp = 30;
            Boss().p.cx = 40;
            GameWork::World().villages[3].owner = 5;
            GameWork::GetEnemy(3) = GameWork::EnemyParam();
            GameWork::GetEnemy(3).p.type = 1;
        },
        recorder, log);
    EXPECT_EQ(recorder.run.actions, 1);
    EXPECT_GT(GameWork::GetEnemy(3).p.max_hp, 0) << "the guard was posted";
    const auto it = std::find_if(messages.messages.begin(), messages.messages.end(),
                                 [](const Game::ShownMessage& m) { return m.textId == 2363; });
    ASSERT_NE(it, messages.messages.end());
    EXPECT_EQ(it->face, 9);
    // Placement 0: the message opens its window, waits for its key and closes it again before the
    // scene fades out.
    EXPECT_EQ(it->flags, 0);
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(0)) << "the message window closed with the message";
    ASSERT_EQ(it->args.size(), 3u);
    EXPECT_EQ(it->args[2].value, GameWork::GetEnemy(3).p.name);
}

// Area 6: the boss copies the guard of a village it holds, chosen by one draw among them in index
// order, and waits on (19, 11) of map 20 with rank 6 while the guard keeps its record. Without such
// villages the villain does not act, and with event 0 the area's end plays (entrance 1, event 9).
TEST_F(BossCheck, AreaSixPicksAHeldVillagesGuardOrEndsTheArea) {
    TurnTest::AutoSlotScope autoSlot;
    {
        StepLog log;
        CheckRecorder recorder;
        // Villages 2, 7 and 30 are held: a draw of 1 mod 3 picks village 7.
        recorder.randomState = StateWhoseDrawIs([](std::uint32_t r) { return r % 3 == 1; });
        RunFirstCheck(
            2,
            [] {
                GameWork::World().turn.story = 6;
                for (int k : {2, 7, 30}) {
                    GameWork::World().villages[k].owner = 6;
                    GameWork::GetEnemy(k) = GameWork::EnemyParam();
                    GameWork::GetEnemy(k).p.name = "guard " + std::to_string(k);
                    GameWork::GetEnemy(k).p.hp = 20;
                    GameWork::GetEnemy(k).rank = 1;
                }
            },
            recorder, log);
        const GameWork::EnemyParam& boss = Boss();
        EXPECT_EQ(boss.p.name, "guard 7");
        EXPECT_EQ(boss.rank, 6);
        EXPECT_EQ(boss.p.status[0], 1);
        EXPECT_EQ(boss.p.map, 20);
        EXPECT_EQ(boss.p.cx, 19u);
        EXPECT_EQ(boss.p.cy, 11u);
        EXPECT_EQ(GameWork::GetEnemy(7).p.name, "guard 7");
        EXPECT_EQ(GameWork::GetEnemy(7).rank, 1);
        EXPECT_TRUE(recorder.run.entrances.empty());
        LeaveBoard();
    }
    {
        StepLog log;
        CheckRecorder recorder;
        RunFirstCheck(
            2,
            [] {
                GameWork::World().turn.story = 6;
                GameWork::World().turn.event = 0;
                GameWork::World().turn.boss = 9;
                Boss().p.hp = 30;
                Boss().p.cx = 40;
            },
            recorder, log);
        EXPECT_EQ(GameWork::World().turn.boss, 9) << "no held village: the villain does not act";
        EXPECT_EQ(recorder.run.actions, 0);
        EXPECT_EQ(recorder.run.entrances, std::vector<int>{1});
        EXPECT_TRUE(log.Has("event 9"));
        LeaveBoard();
    }
}

// With no boss on the board the entrance comes every turn; its argument is 1 when the area has seen
// the number of appearances the rule asks (4, 2, 1 by m_BattleConvention 0, 1, 2; 4 for others),
// always in area 10, never in areas 0, 6 and 11. Areas 3, 5, 7, 8, 9 announce it with event 8.
TEST_F(BossCheck, TheEntranceArgumentFollowsTheAreaAndTheBattleConvention) {
    struct Case {
        int convention, story, appearances;
        int entrance;
        bool announced;
    };
    const std::vector<Case> cases = {
        {0, 1, 4, 1, false}, {0, 1, 2, 0, false}, {1, 2, 2, 1, false}, {2, 4, 1, 1, false},
        {3, 4, 4, 1, false}, {3, 4, 1, 0, false}, {1, 3, 2, 1, true},  {1, 7, 1, 0, false},
        {2, 9, 1, 1, true},  {0, 10, 0, 1, false}, {2, 0, 1, 0, false}, {2, 6, 1, 0, false},
        {2, 11, 1, 0, false},
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE("convention " + std::to_string(c.convention) + " story " + std::to_string(c.story) +
                     " bs_cnt " + std::to_string(c.appearances));
        StepLog log;
        CheckRecorder recorder;
        RunFirstCheck(
            2,
            [&] {
                GameWork::PevInstance().m_BattleConvention = GameWork::Pev::BattleConvention(c.convention);
                GameWork::World().turn.story = c.story;
                GameWork::World().turn.bs_cnt = c.appearances;
            },
            recorder, log);
        EXPECT_EQ(recorder.run.entrances, std::vector<int>{c.entrance});
        EXPECT_EQ(log.Has("event 8"), c.announced);
        LeaveBoard();
    }
}

// What follows the entrance: result 1 posts the guards (not in area 10), plays event 7 and opens the
// road (not in area 10); result 2 plays event 9; any other result nothing more.
TEST_F(BossCheck, TheEntrancesResultLeadsToItsEventAndTheRoad) {
    struct Case {
        int result, story;
        bool event7, event9, road, guards;
    };
    const std::vector<Case> cases = {
        {1, 3, true, false, true, true},
        {1, 10, true, false, false, false},
        {2, 3, false, true, false, false},
        {0, 3, false, false, false, false},
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result) + " story " + std::to_string(c.story));
        StepLog log;
        CheckRecorder recorder;
        recorder.entranceResult = c.result;
        RunFirstCheck(
            2,
            [&] {
                GameWork::World().turn.story = c.story;
                GameWork::World().villages[3].owner = 5;
                GameWork::GetEnemy(3) = GameWork::EnemyParam();
                GameWork::GetEnemy(3).p.type = 1;
            },
            recorder, log);
        EXPECT_EQ(log.Has("event 7"), c.event7);
        EXPECT_EQ(log.Has("event 9"), c.event9);
        EXPECT_EQ(!recorder.run.scenes.empty(), c.road);
        EXPECT_EQ(GameWork::GetEnemy(3).p.max_hp > 0, c.guards);
        EXPECT_EQ(recorder.run.storyAfter, c.story);
        if (c.result == 1) {
            EXPECT_EQ(recorder.run.loadedMapAfter, -1);
        }
        LeaveBoard();
    }
}

// The road to the next area for every area: the barriers of the area just left (story lowered by
// one while the scene plays) open in order, after area 1 the first road first; story is as it was.
TEST_F(BossCheck, TheRoadToTheNextAreaOpensTheBarriersOfTheAreaLeft) {
    const auto pole = [](int story, int map, int c, int r) {
        return std::vector<std::string>{"map " + std::to_string(map) + " story " + std::to_string(story),
                                        "at " + std::to_string(c) + " " + std::to_string(r)};
    };
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        int story;
        std::vector<std::string> scenes;
    };
    const std::vector<Case> cases = {
        {1, {}},
        {2, join(pole(1, 4, 23, 7), pole(1, 0, 45, 63))},
        {3, pole(2, 7, 18, 32)},
        {4, pole(3, 0, 90, 88)},
        {5, pole(4, 0, 49, 35)},
        {6, join(pole(5, 0, 44, 15), pole(5, 0, 32, 86))},
        {7, pole(6, 0, 92, 26)},
        {8, pole(7, 0, 113, 47)},
        {9, pole(8, 0, 75, 108)},
        {11, {}},
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story));
        StepLog log;
        CheckRecorder recorder;
        recorder.entranceResult = 1;
        RunFirstCheck(2, [&] { GameWork::World().turn.story = c.story; }, recorder, log);
        EXPECT_EQ(recorder.run.scenes, c.scenes);
        EXPECT_EQ(recorder.run.storyAfter, c.story);
        EXPECT_EQ(recorder.run.loadedMapAfter, -1);
        LeaveBoard();
    }
}

} // namespace BossCheckTestLocal
