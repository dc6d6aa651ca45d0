// The god's reward (event 6) through the real game loop: factory entry 6 run by the event manager
// from the board with computer players, the kind of reward held on the value the test names while
// the event runs, and the lines, the records and the draws it leaves.
#include "event/EventFixture.h"

#include "event/reward/Event_12.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "foundation/input/Gamepad.h"

#include <algorithm>
#include <cstdlib>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace GodRewardTestLocal {

constexpr int kRewardEvent = 6;
constexpr int kWeek = 7;

class GodReward : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Computer().Calendar(kWeek, 3).Story(2).Seed(3));
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        EventFixture::TearDown();
    }

    // Entry 6 makes the real event with the giver preset and hands it to the test (it is made on
    // the loader thread).
    struct Watch {
        explicit Watch(int giver)
            : scope(Event::EventFactoryTable[kRewardEvent], [this, giver](int eventNo, int bgNo, int extra) {
                  auto event = Event::Event_12::Create(eventNo, bgNo, extra);
                  auto reward = std::dynamic_pointer_cast<Event::Event_12>(event);
                  if (reward) reward->whoNo = giver;
                  std::lock_guard lock(mutex);
                  made = reward;
                  return event;
              }) {}
        std::shared_ptr<Event::Event_12> Get() {
            std::lock_guard lock(mutex);
            return made.lock();
        }
        std::mutex mutex;
        std::weak_ptr<Event::Event_12> made;
        EntryScope scope;
    };

    // Runs event 6 with the reward kind held on `kind` every frame while the event lives; giver
    // is the giver the event starts with.
    // A rival or everyone as the giver: the giver roulette must stop on that row. Once the line
    // that names the kind (1747-1749) shows, before the roulette's countdown is drawn, the
    // generator is set to a state whose next two draws (the countdown, then the steps after the
    // stop) end on the row.
    Outcome RunReward(const std::function<void()>& before, int kind, int giver = 0,
                      const TestSupport::MessageRecorder* messages = nullptr) {
        Watch watch(giver);
        bool forced = false;
        GameHarness::beforeFrame = [&watch, &forced, kind, giver, messages] {
            if (auto event = watch.Get()) event->kindNo = kind;
            const auto named = [messages] {
                for (const Game::ShownMessage& m : messages->messages)
                    if (m.textId >= 1747 && m.textId <= 1749) return true;
                return false;
            };
            // Spoils come from everyone without a giver roulette.
            if (giver != 0 && kind != Event::Event_12::kSpoils && messages && !forced && named()) {
                forced = true;
                CRandom::GetInstance()->SetState(GiverStopState(kind, giver));
            }
        };
        const Outcome out = Run(kRewardEvent, [&] {
            if (before) before();
            Game::SelectActingPad();
        }, 40000);
        GameHarness::beforeFrame = nullptr;
        return out;
    }

    // The texts of the reward (1720-1799), in order.
    static std::vector<std::int32_t> RewardLines(const TestSupport::MessageRecorder& messages) {
        std::vector<std::int32_t> ids;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId >= 1720 && m.textId < 1800) ids.push_back(m.textId);
        return ids;
    }
    static bool Shown(const TestSupport::MessageRecorder& messages, std::int32_t id) {
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId == id) return true;
        return false;
    }

    static GameWork::PlayerParam& P(int i) { return GameWork::GetPlayerParam(i); }
    // The rows of the giver roulette for player 0: the god, the others who are not the devil in
    // order, and everyone for money and savings. The countdown of A = d0 % 15 + 30 frames moves
    // the cursor every third frame, then S = d1 % 5 + 1 steps follow.
    static CRandom::State GiverStopState(int kind, int giver) {
        std::vector<int> rows{0};
        for (int i = 1; i < GameWork::GetPlayerCount(); ++i)
            if ((P(i).flg & 0x4) == 0) rows.push_back(i);
        if (kind == Event::Event_12::kMoney || kind == Event::Event_12::kSavings) rows.push_back(-1);
        const auto at = std::find(rows.begin(), rows.end(), giver);
        EXPECT_NE(at, rows.end()) << "giver " << giver << " is no row";
        const int target = int(at - rows.begin());
        return TestSupport::StateWhere([&](const std::vector<std::uint32_t>& d) {
            const int countdown = int(d[0] % 15) + 30, steps = int(d[1] % 5) + 1;
            const int moves = (countdown + 2) / 3 + steps - 1;
            return (moves - 1) % int(rows.size()) == target;
        });
    }
    static GameWork::WorldRecord& GameWorld() { return GameWork::World(); }
    // The next CRandom::Rand() of the game returns value.
    static void NextRandIs(std::uint32_t value) { CRandom::GetInstance()->SetState({std::int32_t(2 * value), 8}); }
    // An ordinary reward (TURN `event` 0) for which the god comes, not the goddess.
    static void GodComes() {
        GameWork::World().turn.event = 0;
        P(0).rank = 1;
        NextRandIs(1);
    }
    static void NothingOwned() {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            GameWork::PlayerParam& p = P(i);
            p.p.money = 0;
            p.savings = 0;
            p.item = {};
            p.magic = {};
            p.n_item = p.n_magic = 0;
            p.weapon = p.armor = p.shield = 0;
            p.p.m_atk = p.p.m_def = 0;
            p.trs = {};
            p.union_p = -1;
        }
        for (GameWork::VILLAGE& v : GameWork::World().villages) {
            v.owner = 4;
            v.trs = -1;
            v.total = 0;
        }
    }
};

// One draw decides: the goddess comes when it is a multiple of 15 - 3 x rank, else the god.
TEST_F(GodReward, TheGoddessComesWhenTheDrawIsAMultipleOfFifteenLessThreeTimesTheRank) {
    for (int rank = 1; rank <= 4; ++rank) {
        const std::uint32_t m = std::uint32_t(15 - 3 * rank);
        for (const std::uint32_t r : {m, m + 1}) {
            SCOPED_TRACE(std::to_string(rank) + " " + std::to_string(r));
            TestSupport::MessageRecorder messages;
            RunReward([&] {
                NothingOwned();
                GameWork::World().turn.event = 0;
                P(0).rank = unsigned(rank);
                NextRandIs(r);
            }, Event::Event_12::kMoney);
            EXPECT_EQ(Shown(messages, 1743), r != m) << "the god's greeting";
        }
    }
}

// The story courses: the god's reward, the chapter's treasures and the praise, in the order of the
// chapter; chapter 6 unlocks its achievement and chapter 8 brings the goddess without praise.
TEST_F(GodReward, TheStoryCoursesRunTheirPiecesInTheChaptersOrder) {
    struct Case {
        int story;
        std::vector<std::int32_t> lines;
        std::vector<int> stageTreasures;
    };
    const std::vector<std::int32_t> god{1743, 1722, 1744, 1797, 1774, 1728};
    const std::vector<std::int32_t> praise{1745, 1773};
    const auto join = [](std::vector<std::vector<std::int32_t>> parts) {
        std::vector<std::int32_t> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<Case> cases{
        {5, join({god, {1782, 1728, 1728, 1783}, praise}), {45, 81}},
        {6, join({{1784, 1728, 1728}, praise}), {55, 28}},
        {8, {1792, 1785, 1728, 1728}, {46, 26}},
        {2, join({god, {1782, 1728}, praise}), {86}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        TestSupport::MessageRecorder messages;
        std::vector<int> unlocked;
        Game::Maker<void(int)>::Scope achievements(Game::Makers::unlockAchievement, [&](int n) { unlocked.push_back(n); });
        RunReward([&] {
            NothingOwned();
            GameWork::World().turn.event = 1;
            GameWork::World().turn.story = c.story;
            P(0).trs[43] = 1; // the Boon-sai
        }, Event::Event_12::kTreasure);
        EXPECT_EQ(RewardLines(messages), c.lines);
        for (int id : c.stageTreasures)
            EXPECT_EQ(P(0).trs[std::size_t(id)], 0x81u) << id;
        EXPECT_EQ(unlocked, c.story == 6 ? std::vector<int>{7} : std::vector<int>{});
    }
}

// After chapters 1 and 4 the computers answer yes whatever an earlier scene left: the next map
// size; chapter 5 asks nothing. A chapter outside 1-9 gives no treasures.
TEST_F(GodReward, TheComputersAnswerYesToTheContinueQuestionAfterChaptersOneAndFour) {
    struct Case {
        int story;
        bool asked;
        int mapSize;
    };
    for (const Case& c : {Case{1, true, 1}, Case{4, true, 2}, Case{5, false, 0}, Case{10, false, 0}}) {
        SCOPED_TRACE(c.story);
        TestSupport::MessageRecorder messages;
        RunReward([&] {
            NothingOwned();
            GameWork::World().turn.event = 1;
            GameWork::World().turn.story = c.story;
            GameWork::World().turn.map_size = 0;
            Game::CpuAnswerNo = 1;
        }, Event::Event_12::kMoney);
        EXPECT_EQ(Shown(messages, 1780), c.asked);
        EXPECT_FALSE(Shown(messages, 1735));
        EXPECT_EQ(GameWork::World().turn.map_size, c.mapSize);
        if (c.story == 10) {
            EXPECT_FALSE(Shown(messages, 1782));
            EXPECT_FALSE(Shown(messages, 1728)) << "the god's money says 1729; no stage treasure";
        }
    }
}

// Gifts from the other players, and the god stepping in with his own when they have nothing.
TEST_F(GodReward, EveryKindFromThePlayersAndTheGodsFallbacks) {
    struct Case {
        std::string name;
        int kind;
        int giver;
        std::function<void()> setUp;
        std::vector<std::int32_t> shown;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"money from everyone", Event::Event_12::kMoney, -1,
         [] {
             P(0).p.money = 10;
             P(1).p.money = 5;
             P(2).p.money = 100;
             P(2).flg |= 0x4; // the devil gives nothing
             P(3).p.money = 1;
         },
         {1749, 1746, 1777, 1777, 1778},
         [] {
             EXPECT_EQ(P(0).p.money, 14);
             EXPECT_EQ(P(1).p.money, 2);
             EXPECT_EQ(P(2).p.money, 100);
             EXPECT_EQ(P(3).p.money, 0);
         }},
        {"nobody has money", Event::Event_12::kMoney, -1, [] { P(2).p.money = 100; P(2).flg |= 0x4; }, {1749, 1761, 1729},
         [] { EXPECT_EQ(P(0).p.money, kWeek * 5000); }},
        {"spoils from everyone", Event::Event_12::kSpoils, -1,
         [] {
             P(1).item[0] = 2;
             P(1).n_item = 1;
         },
         {1748, 1746, 1775, 1778},
         [] {
             EXPECT_EQ(P(1).item[0], 0u);
             EXPECT_EQ(P(0).item[0], 2u);
         }},
        {"only the devil has spoils", Event::Event_12::kSpoils, -1,
         [] {
             P(2).item[0] = 2;
             P(2).n_item = 1;
             P(2).flg |= 0x4;
         },
         {1748, 1758, 1728},
         [] {
             EXPECT_EQ(P(2).item[0], 2u);
             EXPECT_EQ(P(0).n_item + P(0).n_magic, 1u);
         }},
        {"a rival's treasure", Event::Event_12::kTreasure, 1, [] { P(1).trs[30] = 0x80 | 1; }, {1747, 1746, 1775, 1778},
         [] {
             EXPECT_EQ(P(1).trs[30], 0x80u);
             EXPECT_EQ(P(0).trs[30], 0x81u);
         }},
        {"a rival without treasure", Event::Event_12::kTreasure, 1, [] { P(1).trs[30] = 0x80; }, {1747, 1765, 1728},
         [] {
             int held = 0;
             for (unsigned e : P(0).trs) held += int(e & 0x7F);
             EXPECT_EQ(held, 1);
         }},
        {"a rival's equipment", Event::Event_12::kPower, 1, [] { P(1).shield = 5; }, {1747, 1746, 1775, 1778},
         [] { EXPECT_EQ(P(1).shield, 0u); }},
        {"a rival without equipment", Event::Event_12::kPower, 1, [] { P(0).p.b_atk = 998; }, {1747, 1757, 1730},
         [] {
             EXPECT_EQ(P(0).p.b_atk, 999) << "raised by 2 or 3 and capped";
         }},
        {"a rival's village", Event::Event_12::kVillages, 1, [] { GameWork::World().villages[7].owner = 1; },
         {1747, 1746, 1776}, [] { EXPECT_EQ(GameWork::World().villages[7].owner, 0u); }},
        {"a rival without land", Event::Event_12::kVillages, 1,
         [] {
             GameWork::VILLAGE& v = GameWork::World().villages[3];
             v.owner = 0;
             v.lv = 1;
             v.income = 100;
         },
         {1747, 1766, 1731},
         [] {
             EXPECT_EQ(GameWork::World().villages[3].income, 200);
             EXPECT_EQ(GameWork::World().villages[3].lv, 2u);
         }},
        {"nothing to develop", Event::Event_12::kVillages, 1, [] {}, {1747, 1766, 1767}, [] {}},
        {"no land left to develop", Event::Event_12::kVillages, 1,
         [] {
             GameWork::World().villages[3].owner = 0;
             GameWork::World().villages[3].lv = 2;
         },
         {1747, 1766, 1768}, [] {}},
        {"a rival's savings", Event::Event_12::kSavings, 1,
         [] {
             P(1).savings = 10;
             P(0).savings = 1;
         },
         {1747, 1746, 1777, 1778},
         [] {
             EXPECT_EQ(P(1).savings, 6);
             EXPECT_EQ(P(0).savings, 5);
         }},
        {"a rival without savings: the audit", Event::Event_12::kSavings, 1,
         [] {
             GameWork::VILLAGE& v = GameWork::World().villages[4];
             v.owner = 0;
             v.total = 300;
             v.trs = 7;
         },
         {1747, 1762, 1733},
         [] {
             EXPECT_EQ(P(0).p.money, 300);
             EXPECT_EQ(P(0).trs[7] & 0x7F, 1u);
             EXPECT_EQ(GameWork::World().villages[4].total, 0);
             EXPECT_EQ(GameWork::World().villages[4].trs, -1);
         }},
        {"everyone's savings", Event::Event_12::kSavings, -1,
         [] {
             P(1).savings = 10;
             P(3).savings = 3;
         },
         {1747, 1746, 1777, 1777, 1778},
         [] {
             EXPECT_EQ(P(0).savings, 7);
             EXPECT_EQ(P(1).savings, 6);
             EXPECT_EQ(P(3).savings, 0);
         }},
        {"nobody has savings: an audit without funds", Event::Event_12::kSavings, -1,
         [] {
             GameWork::VILLAGE& v = GameWork::World().villages[4];
             v.owner = 0;
             v.trs = 7;
         },
         {1747, 1763, 1759}, [] { EXPECT_EQ(P(0).trs[7] & 0x7F, 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        RunReward([&] {
            NothingOwned();
            GodComes();
            c.setUp();
        }, c.kind, c.giver, &messages);
        std::vector<std::int32_t> expected{1743, 1727, 1744, 1797, 1769};
        expected.insert(expected.end(), c.shown.begin(), c.shown.end());
        EXPECT_EQ(RewardLines(messages), expected);
        c.check();
    }
}

// A human answers no after chapter 1: the gathering line, then each alliance split once from its
// lower member through the real split (its opening names the lower member first), and the map size
// left as it was.
TEST_F(GodReward, ANoToTheContinueQuestionSplitsEachAllianceOnceFromItsLowerMember) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer().Calendar(kWeek, 3).Story(1).Seed(3));
    TestSupport::MessageRecorder messages;
    Watch watch(0);
    // The human presses decide through the reward and cancel at the question.
    GameHarness::beforeFrame = [&] {
        if (auto event = watch.Get()) event->kindNo = Event::Event_12::kMoney;
        const std::uint32_t button = Shown(messages, 1780) ? 0x20 : 0x10;
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = button;
    };
    Run(kRewardEvent, [] {
        NothingOwned();
        GameWorld().turn.event = 1;
        GameWorld().turn.map_size = 0;
        for (int i = 0; i < 4; ++i)
            P(i).p.name = "P" + std::to_string(i);
        P(0).union_p = 2;
        P(2).union_p = 0;
        P(3).union_p = 1;
        P(1).union_p = 3;
        P(0).union_t = P(2).union_t = 0;
        P(1).union_t = P(3).union_t = 1;
        GameWorld().unionTreasures[0][10] = 1;
        GameWorld().unionTreasures[1][11] = 1;
        Game::SelectActingPad();
    }, 60000);
    GameHarness::beforeFrame = nullptr;
    EXPECT_TRUE(Shown(messages, 1780));
    EXPECT_TRUE(Shown(messages, 1735));
    std::vector<std::string> splits;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId == 1725 && m.args.size() == 2) splits.push_back(m.args[0].value + ">" + m.args[1].value);
    EXPECT_EQ(splits, (std::vector<std::string>{"P0>P2", "P1>P3"}));
    EXPECT_EQ(GameWorld().turn.map_size, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(P(i).union_p, -1) << i;
    EXPECT_EQ((P(0).trs[10] & 0x7F) + (P(2).trs[10] & 0x7F), 1u);
    EXPECT_EQ((P(1).trs[11] & 0x7F) + (P(3).trs[11] & 0x7F), 1u);
}

// The chapter's treasures go to the player's own table even in an alliance, and one already at 99
// stays there and is still announced; the praise counts the alliance's Boon-sai.
TEST_F(GodReward, StageTreasuresGoToTheOwnTableAndThePraiseCountsTheAlliancesBoonSai) {
    TestSupport::MessageRecorder messages;
    RunReward([] {
        NothingOwned();
        GameWorld().turn.event = 1;
        GameWorld().turn.story = 3;
        P(0).union_p = 1;
        P(1).union_p = 0;
        P(0).union_t = P(1).union_t = 1;
        unsigned int* shared = GameWorld().unionTreasures[1];
        std::fill(shared, shared + 100, 0u);
        shared[43] = 1;
        P(0).trs[13] = 99;
    }, Event::Event_12::kMoney);
    EXPECT_EQ(RewardLines(messages),
              (std::vector<std::int32_t>{1743, 1722, 1744, 1797, 1774, 1729, 1782, 1728, 1728, 1745, 1773}));
    EXPECT_EQ(P(0).trs[13], 0x80u | 99);
    EXPECT_EQ(P(0).trs[30], 0x81u);
    const unsigned int* shared = GameWorld().unionTreasures[1];
    EXPECT_EQ(shared[13], 0u);
    EXPECT_EQ(shared[30], 0u);
}

// The decoration's generator is not the game's: another seed of the C library changes neither the
// records nor the game's generator.
TEST_F(GodReward, ACLibrarySeedChangesNoRecordAndNoDraw) {
    std::vector<std::string> results;
    for (unsigned seed : {1u, 977u}) {
        std::srand(seed);
        RunReward([] {
            NothingOwned();
            GodComes();
            P(1).trs[30] = 2;
            P(1).trs[31] = 1;
        }, Event::Event_12::kTreasure, 1);
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        std::string record = std::to_string(state.state) + "/" + std::to_string(state.counter);
        for (int i = 0; i < 2; ++i)
            for (unsigned e : P(i).trs) record += "," + std::to_string(e);
        results.push_back(record);
    }
    EXPECT_EQ(results[0], results[1]);
}

} // namespace GodRewardTestLocal
