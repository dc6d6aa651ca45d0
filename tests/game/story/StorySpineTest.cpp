// The story's spine through the real game loop: a new short game of computer players with a fixed
// seed plays the king's opening, walks the castle to the lair, beats the villain there, clears the
// first area (everyone back at the start, the calendar started, the god's gift) and, in the next
// turn but one, meets the first area boss, who takes the villages of the first continent before
// chapter 1 is announced. A person's cancel skips the opening's intro loop by loop.
#include "game/MilestoneFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/story/Event_13.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "framework/script/Behaviour.h"
#include "game/checks/CoCheckEndGame.h"
#include "game/map/BoardMap.h"
#include "game/script/CoMakers.h"
#include "game/fileio/CoFileIO.h"
#include "game/script/PieceSceneSteps.h"
#include "game/story/CoBossIn.h"
#include "gamework/magic/Magic.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace StorySpineTestLocal {

using Event::Event_13;
using TurnTest::CoPtr;

constexpr int kPlayers = 3;
constexpr std::int32_t kSeed = 7;
constexpr int kKeyboard = 4;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;
// Turns the castle may take before someone beats the villain, and frames one turn may take.
constexpr std::size_t kCastleTurns = 60;
constexpr int kTurnBudget = 20000;
// The lair on map 6, where the villain waits.
constexpr int kLairMap = 6;
constexpr unsigned kLairX = 13, kLairY = 9;
// The chapter-1 announcement and its save offer.
constexpr std::int32_t kChapter1First = 3055, kChapter1Second = 3056;
// Money is kept within nine digits.
constexpr int kMoneyLimit = 999999999;
// The guard types the villages of continent 0 may get.
const std::set<int> kContinent0Guards{200, 201, 202, 203, 205, 206, 215, 232};
// Turns of the first area within which its boss acts between the turns; the villain's lines, and
// the bosses that do nothing on the board.
constexpr std::size_t kVillainTurns = 60;
constexpr std::pair<std::int32_t, std::int32_t> kVillainLines{286, 308};
const std::set<int> kIdleBosses{169, 170, 171, 172, 174, 178};

std::int32_t Counter() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

// Every message the board shows, with the random generator's counter as it was shown.
class CountedMessages : public TestSupport::MessageRecorder {
public:
    void Shown(const Game::ShownMessage& message) override {
        counters.push_back(Counter());
        MessageRecorder::Shown(message);
    }
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const Game::ShownMessage& m : messages)
            ids.push_back(m.textId);
        return ids;
    }
    std::ptrdiff_t Find(std::int32_t id, std::size_t from = 0) const {
        for (std::size_t i = from; i < messages.size(); ++i)
            if (messages[i].textId == id) return std::ptrdiff_t(i);
        return -1;
    }
    std::vector<std::int32_t> counters;
};

// Entry 7 makes the real story event and keeps a handle on the last one made (the first is made
// on the loader thread).
class StoryEventWatch {
public:
    StoryEventWatch()
        : m_scope(Event::EventFactoryTable[7], [this](int eventNo, int bgNo, int extra) {
              auto event = Event_13::Create(eventNo, bgNo, extra);
              std::lock_guard lock(m_mutex);
              m_made = std::dynamic_pointer_cast<Event_13>(event);
              ++m_count;
              return event;
          }) {}
    std::shared_ptr<Event_13> Get() {
        std::lock_guard lock(m_mutex);
        return m_made.lock();
    }
    int Count() {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::weak_ptr<Event_13> m_made;
    int m_count = 0;
    Game::Maker<Event::EventCreator>::Scope m_scope;
};

bool ScrollHookOn() {
    const auto& hook = QXFramework::Behaviour::DrawHook1.function;
    using Hook = void (*)(QXFramework::Behaviour::Ptr);
    return hook && hook.target<Hook>() && *hook.target<Hook>() == &Event_13::ScrollHook;
}

struct PlayerSeen {
    int map = -1;
    unsigned cx = 0, cy = 0, revX = 0, revY = 0;
    int hp = -1, maxHp = 0, status0 = -1, money = 0;
};

PlayerSeen See(int i) {
    const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
    return {p.p.map, p.p.cx, p.p.cy, p.rev_x, p.rev_y, p.p.hp, p.p.max_hp, p.p.status[0], p.p.money};
}

class StorySpine : public BoardModeTest {
protected:
    static void FastOptions() {
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
    }
    static void Press(std::uint32_t buttons) {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = buttons;
    }
};

// What the game looked like at the moments the scenario checks.
struct VillainBattle {
    bool seen = false;
    int bossMap = -1;
    unsigned bossX = 0, bossY = 0;
    int player = -1;
    PlayerSeen at;
};
struct AreaCleared {
    bool seen = false;
    int verdict = -1, story = -1, week = -1, event = -1, bsCnt = -1, current = -1;
    int speaker = -1;
    std::array<PlayerSeen, kPlayers> players{};
};
struct FirstBoss {
    bool seen = false;
    int result = -1, story = -1, bsCnt = -1;
    GameWork::EnemyParam boss;
    std::array<GameWork::VILLAGE, GameWork::WorldRecord::kVillageCount> villages{};
    std::array<GameWork::EnemyParam, GameWork::WorldRecord::kVillageCount> guards{};
};

// A new short game of three computer players, nobody touching a pad: the opening, the castle up to
// the villain's defeat, the area's clearing and the first boss of the next area, all in one game.
TEST_F(StorySpine, ComputersPlayTheOpeningBeatTheVillainAndMeetTheFirstAreaBoss) {
    TurnTest::AutoSlotScope autoSlot;
    TestSupport::BoardRecord board;
    for (int i = 0; i < kPlayers; ++i)
        board.Computer(1).Player(i).money = 1000 * (i + 1) + 7;
    UseRecord(board.Story(0).Calendar(0, 0).Seed(kSeed));
    GameWork::World().turn.map_size = 0;
    Game::InitVillageTable();
    FastOptions();
    // Strong enough that the villain (30 HP, defence 5) falls to the first blow and the rivals'
    // blows on each other do little.
    for (int i = 0; i < kPlayers; ++i) {
        GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        p.b_atk = p.atk = 400;
        p.b_def = p.def = 400;
        p.b_spd = p.spd = 400;
    }
    std::array<int, kPlayers> startMoney{};
    for (int i = 0; i < kPlayers; ++i)
        startMoney[std::size_t(i)] = GameWork::GetPlayerParam(i).p.money;

    CountedMessages messages;
    StoryEventWatch watch;
    Milestone::RunRecord run;
    Milestone::TurnStarts starts(run);
    Milestone::BattleLog battles(run);
    std::vector<Milestone::TurnStart>& turns = run.turns;

    // The opening as it plays: frames of the text picture's scroll, the skip flag, the tax total.
    int scrollFrames = 0;
    bool skipRequested = false;
    int taxTotal = -1;
    bool padTouched = false;
    GameHarness::beforeFrame = [&] {
        for (int slot = 0; slot < 4; ++slot)
            padTouched = padTouched || GamepadInstance().Slot(slot).trigger != 0;
        if (watch.Count() != 1) return;
        const auto event = watch.Get();
        if (!event) return;
        if (ScrollHookOn()) ++scrollFrames;
        skipRequested = skipRequested || event->SkipRequested();
        taxTotal = event->GetTaxTotal();
    };

    // The villain's battle: where he and his foe stand as it starts.
    VillainBattle villain;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope battle(
        Battle::Makers::battle,
        [&villain, f = Battle::Makers::battle.Get()](int count, const Battle::FighterList& list) {
            if (!villain.seen &&
                std::find(list.begin(), list.begin() + count, Game::kBossFighter) != list.begin() + count) {
                const GameWork::Param& boss = Game::FighterParam(Game::kBossFighter);
                villain.seen = true;
                villain.bossMap = boss.map;
                villain.bossX = boss.cx;
                villain.bossY = boss.cy;
                villain.player = list[0];
                if (list[0] < kPlayers) villain.at = See(list[0]);
            }
            return f(count, list);
        });
    // The god's gift: the speaker is put within the gift of the limit and one other player within
    // 500 of it, to see the clamps.
    AreaCleared cleared;
    std::array<int, kPlayers> moneyBeforeGift{};
    int godEvents = 0;
    Game::Maker<CoPtr(int)>::Scope event10(
        Game::Makers::boardEvent, [&, f = Game::Makers::boardEvent.Get()](int n) {
            if (n == 10 && godEvents++ == 0) {
                const int speaker = GameWork::World().currentPlayer;
                cleared.speaker = speaker;
                GameWork::GetPlayerParam(speaker).p.money = kMoneyLimit - 499999;
                GameWork::GetPlayerParam((speaker + 1) % kPlayers).p.money = kMoneyLimit - 200;
                for (int i = 0; i < kPlayers; ++i)
                    moneyBeforeGift[std::size_t(i)] = GameWork::GetPlayerParam(i).p.money;
            }
            return f(n);
        });
    const auto takeCleared = [&] {
        if (cleared.seen || godEvents == 0) return;
        const GameWork::TURN& t = GameWork::World().turn;
        cleared.seen = true;
        cleared.verdict = Game::EndCheckResult;
        cleared.story = t.story;
        cleared.week = t.week;
        cleared.event = t.event;
        cleared.bsCnt = t.bs_cnt;
        cleared.current = GameWork::World().currentPlayer;
        for (int i = 0; i < kPlayers; ++i)
            cleared.players[std::size_t(i)] = See(i);
    };
    Game::Maker<CoPtr()>::Scope endCheck(Game::Makers::checkEndGame,
                                         [takeCleared, f = Game::Makers::checkEndGame.Get()] {
                                             return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), takeCleared);
                                         });
    // The boss checks of the next area, up to the one that brings its boss.
    FirstBoss first;
    int areaChecks = 0;
    std::size_t messagesBeforeBoss = 0;
    Game::Maker<CoPtr()>::Scope bossCheck(Game::Makers::checkBoss, [&, f = Game::Makers::checkBoss.Get()] {
        const bool inArea1 = cleared.seen && !first.seen;
        if (inArea1) {
            ++areaChecks;
            messagesBeforeBoss = messages.messages.size();
        }
        return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), [&, inArea1] {
            const GameWork::WorldRecord& world = GameWork::World();
            if (!inArea1 || world.turn.bs_cnt == 0) return;
            first.seen = true;
            first.result = Game::BossInResult;
            first.story = world.turn.story;
            first.bsCnt = world.turn.bs_cnt;
            first.boss = world.enemies[Game::kBossFighter - 4].m_param;
            for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k) {
                first.villages[std::size_t(k)] = world.villages[k];
                first.guards[std::size_t(k)] = world.enemies[k].m_param;
            }
        });
    });
    // Where the map is shown after the clearing, with the map read last (the road scenes show theirs).
    std::vector<std::array<int, 3>> views;
    int shownMap = -1;
    Game::Maker<void(Game::GameBehaviour&, int)>::Scope readMap(
        Game::Makers::readMap, [&shownMap, f = Game::Makers::readMap.Get()](Game::GameBehaviour& g, int map) {
            shownMap = map;
            f(g, map);
        });
    Game::Maker<void(Game::GameBehaviour&, int, int)>::Scope position(
        Game::Makers::setMapPosition,
        [&, f = Game::Makers::setMapPosition.Get()](Game::GameBehaviour& g, int x, int y) {
            if (first.seen || cleared.seen) views.push_back({shownMap, x, y});
            f(g, x, y);
        });
    int saveScreens = 0;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope fileIO(
        Game::Makers::fileIO, [&saveScreens, f = Game::Makers::fileIO.Get()](int mode) {
            ++saveScreens;
            return f(mode);
        });

    ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);

    // ---- The opening ----
    ASSERT_TRUE(TurnTest::Play([&] { return !turns.empty(); }, kTurnBudget, "the opening", &messages));
    {
        SCOPED_TRACE("the opening");
        const std::vector<std::int32_t> ids = messages.Ids();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), Event_13::kKingCheer) << "the opening comes first";
        const std::ptrdiff_t taxes = messages.Find(Event_13::kKingTaxes);
        const std::ptrdiff_t total = messages.Find(Event_13::kTaxTotal);
        ASSERT_GE(taxes, 0);
        ASSERT_EQ(total, taxes + 1 + kPlayers) << "one tax line per player, then the total";
        long long sum = 0;
        for (int i = 0; i < kPlayers; ++i) {
            const Game::ShownMessage& line = messages.messages[std::size_t(taxes + 1 + i)];
            ASSERT_EQ(line.textId, Event_13::kTaxLine);
            ASSERT_EQ(line.args.size(), 2u);
            EXPECT_EQ(line.args[0].value, GameWork::GetPlayerParam(i).p.name);
            const long long amount = std::stoll(line.args[1].value);
            EXPECT_GE(amount, 100000);
            EXPECT_LE(amount, 199999);
            sum += amount;
        }
        const Game::ShownMessage& totalLine = messages.messages[std::size_t(total)];
        ASSERT_EQ(totalLine.args.size(), 1u);
        EXPECT_EQ(totalLine.args[0].value, std::to_string(sum));
        EXPECT_EQ(taxTotal, sum);
        EXPECT_EQ(messages.counters[std::size_t(total)] - messages.counters[std::size_t(taxes)], kPlayers)
            << "one draw per player";
        for (int i = 0; i < kPlayers; ++i)
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.money, startMoney[std::size_t(i)]) << "player " << i;
        // Nobody pressed a thing: the intro ran its full length and the king's lines went on.
        EXPECT_FALSE(padTouched);
        EXPECT_FALSE(skipRequested);
        EXPECT_GE(scrollFrames,
                  Event_13::kScrollFrames + 2 * Event_13::kFlashFrames + Event_13::kSecondPictureFrames);
        EXPECT_NE(messages.Find(Event_13::kKingYouToo), -1);
    }

    // ---- The castle: turns until the end check has cleared the first area ----
    while (!cleared.seen) {
        const std::size_t k = turns.size();
        ASSERT_LE(k, kCastleTurns) << "nobody has beaten the villain";
        ASSERT_TRUE(TurnTest::Play([&] { return turns.size() > k || cleared.seen; }, kTurnBudget,
                                   "turn " + std::to_string(k) + " in the castle", &messages));
    }
    {
        SCOPED_TRACE("the villain's defeat and the clearing");
        ASSERT_TRUE(villain.seen) << "the villain came on stage";
        EXPECT_EQ(villain.bossMap, kLairMap);
        EXPECT_EQ(villain.bossX, kLairX);
        EXPECT_EQ(villain.bossY, kLairY);
        ASSERT_GE(villain.player, 0);
        ASSERT_LT(villain.player, kPlayers);
        EXPECT_EQ(villain.at.map, kLairMap);
        EXPECT_EQ(villain.at.cx, kLairX);
        EXPECT_EQ(villain.at.cy, kLairY);
        const auto fought = std::find_if(battles.Battles().begin(), battles.Battles().end(),
                                         [](const Milestone::BattleRecord& b) {
                                             return std::find(b.fighters.begin(), b.fighters.end(),
                                                              Game::kBossFighter) != b.fighters.end();
                                         });
        ASSERT_NE(fought, battles.Battles().end());
        // The entrance leaves everyone on the castle's start square, where pieces that meet do not
        // fight: the first player's turn is a walk, and no battle of it is among players alone.
        // Nobody ever meets itself.
        for (const Milestone::BattleRecord& b : battles.Battles()) {
            if (b.turn == 0) {
                EXPECT_TRUE(b.AgainstMonster()) << b.Describe();
            }
            std::vector<int> fighters = b.fighters;
            std::sort(fighters.begin(), fighters.end());
            EXPECT_EQ(std::adjacent_find(fighters.begin(), fighters.end()), fighters.end()) << b.Describe();
        }
        EXPECT_EQ(fought->endCodes.size(), 1u);
        EXPECT_TRUE(fought->fallen.empty()) << fought->Describe();

        EXPECT_EQ(godEvents, 1);
        EXPECT_EQ(cleared.speaker, villain.player) << "the god speaks to the villain's vanquisher";
        EXPECT_EQ(cleared.verdict, 2);
        EXPECT_EQ(cleared.story, 1);
        EXPECT_EQ(cleared.week, 1);
        EXPECT_EQ(cleared.event, 0);
        EXPECT_EQ(cleared.bsCnt, 0);
        EXPECT_EQ(cleared.current, (villain.player + 1) % kPlayers) << "the turn has passed";
        for (int i = 0; i < kPlayers; ++i) {
            SCOPED_TRACE("player " + std::to_string(i));
            const PlayerSeen& p = cleared.players[std::size_t(i)];
            EXPECT_EQ(p.map, 0);
            EXPECT_EQ(p.cx, 66u);
            EXPECT_EQ(p.cy, 60u);
            EXPECT_EQ(p.revX, 66u);
            EXPECT_EQ(p.revY, 60u);
            EXPECT_EQ(p.hp, p.maxHp);
            EXPECT_GT(p.hp, 0);
            EXPECT_EQ(p.status0, 0);
            // The speaker nets 1000000 less 998000 (the gift clamped at the limit first); the
            // others get 500, clamped.
            const int before = moneyBeforeGift[std::size_t(i)];
            const int expected = i == cleared.speaker ? std::min(before + 1000000, kMoneyLimit) - 998000
                                                      : std::min(before + 500, kMoneyLimit);
            EXPECT_EQ(p.money, expected);
        }
        EXPECT_EQ(cleared.players[std::size_t(cleared.speaker)].money, kMoneyLimit - 998000);
        EXPECT_EQ(cleared.players[std::size_t((cleared.speaker + 1) % kPlayers)].money, kMoneyLimit);
    }

    // ---- The next turn: the first area boss ----
    ASSERT_TRUE(TurnTest::Play([&] { return first.seen || areaChecks > 2; }, 2 * kTurnBudget,
                               "the boss checks of area 1", &messages));
    {
        SCOPED_TRACE("the first area boss");
        ASSERT_TRUE(first.seen);
        // The rock check before it reads the acting player's map, so the castle's map, where the
        // boss check stands aside, is no longer loaded: the first turn of the area brings the boss.
        EXPECT_EQ(areaChecks, 1);
        EXPECT_EQ(first.result, 1) << "the area's boss appeared for the first time";
        EXPECT_EQ(first.story, 1) << "the road's scene leaves the area as it found it";
        EXPECT_EQ(first.bsCnt, 1);
        // The boss stands on a village of continent 0, which it holds.
        const GameWork::Param& boss = first.boss.p;
        EXPECT_NE(boss.hp, 0);
        EXPECT_EQ(boss.map, 0);
        int bossVillage = -1;
        for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k)
            if (first.villages[std::size_t(k)].cx == boss.cx && first.villages[std::size_t(k)].cy == boss.cy)
                bossVillage = k;
        ASSERT_GE(bossVillage, 0) << "the boss stands at (" << boss.cx << ", " << boss.cy << ")";
        EXPECT_EQ(first.villages[std::size_t(bossVillage)].continent, 0u);
        EXPECT_EQ(first.villages[std::size_t(bossVillage)].owner, 6u);
        // Every other village of continent 0 is the villain's, each guard of its own type, built.
        std::set<int> types;
        int taken = 0;
        for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k) {
            const GameWork::VILLAGE& village = first.villages[std::size_t(k)];
            if (village.continent != 0 || k == bossVillage) continue;
            SCOPED_TRACE("village " + std::to_string(k));
            ++taken;
            EXPECT_EQ(village.owner, 5u);
            const GameWork::Param& guard = first.guards[std::size_t(k)].p;
            EXPECT_TRUE(kContinent0Guards.count(guard.type)) << guard.type;
            EXPECT_TRUE(types.insert(guard.type).second) << "type " << guard.type << " guards twice";
            EXPECT_NE(guard.max_hp, 0) << "the guard is built";
            EXPECT_EQ(guard.cx, village.cx);
            EXPECT_EQ(guard.cy, village.cy);
        }
        EXPECT_EQ(taken, 7) << "continent 0 has eight villages";
        // Chapter 1 is announced, with no save offer in a game without a person.
        const std::ptrdiff_t announced = messages.Find(kChapter1First, messagesBeforeBoss);
        ASSERT_NE(announced, -1);
        EXPECT_EQ(messages.Find(kChapter1Second, messagesBeforeBoss), announced + 1);
        EXPECT_EQ(messages.Find(Event_13::kSaveOffer, messagesBeforeBoss), -1);
        EXPECT_EQ(saveScreens, 0);
        EXPECT_EQ(watch.Count(), 2) << "the opening and the announcement";
        // The road scene after the announcement opens the roads of the area before: none after the
        // castle. The first road's scene (map 4 at (23, 7)) and its barrier at (45, 63) wait for the
        // next chapter.
        for (const std::array<int, 3>& v : views) {
            EXPECT_NE(v, (std::array<int, 3>{4, 23, 7}));
            EXPECT_NE(v, (std::array<int, 3>{0, 45, 63}));
        }
    }

    // ---- Between the turns of the area the boss acts ----
    int actions = 0, actionResult = -1, actorType = -1;
    std::size_t messagesBeforeAction = 0;
    Game::Maker<CoPtr()>::Scope action(GameWork::MagicSteps::bossEvent, [&, f = GameWork::MagicSteps::bossEvent.Get()] {
        // The action's result word is read once its coroutine has ended.
        if (actions == 0) {
            actorType = Game::FighterParam(Game::kBossFighter).type;
            messagesBeforeAction = messages.messages.size();
        }
        return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), [&] {
            if (actions++ == 0) actionResult = GameWork::Magic::GetInstance().bossEventResult;
        });
    });
    const std::size_t areaStart = turns.size();
    while (actions == 0) {
        const std::size_t k = turns.size();
        ASSERT_LE(k - areaStart, kVillainTurns) << "the boss never acted";
        ASSERT_TRUE(TurnTest::Play([&] { return turns.size() > k || actions > 0; }, kTurnBudget,
                                   "turn " + std::to_string(k) + " of area 1", &messages));
    }
    {
        SCOPED_TRACE("the boss's action, boss type " + std::to_string(actorType));
        EXPECT_GE(actionResult, 0);
        EXPECT_LE(actionResult, 2);
        // A boss that acts on the board says so in the villain's lines (or the boss check's after an
        // assault or a move); the bosses that do nothing there show nothing.
        bool said = false;
        for (std::size_t i = messagesBeforeAction; i < messages.messages.size(); ++i) {
            const std::int32_t id = messages.messages[i].textId;
            said = said || (id >= kVillainLines.first && id <= kVillainLines.second) || id == 2362 || id == 2363;
        }
        if (!kIdleBosses.count(actorType)) {
            EXPECT_TRUE(said) << "the boss acted without a word";
        }
    }
}

// A person's cancel ends the opening's intro in the timed loop it falls in: in the first the text
// picture never scrolls, in the second the flashes and the second picture are left out, in the third
// the intro ends at once. Whatever ends it, the fade-out follows, then the king's scene with the tax
// roll.
TEST_F(StorySpine, CancelEndsTheOpeningsIntroInTheLoopItFallsIn) {
    // Fade-out after the intro, and the few frames the synchronised stop takes.
    constexpr int kFadeOut = 64, kSlack = 2;
    struct Case {
        const char* name;
        int pressAt; // frames of the text picture's scroll when cancel is pressed; -1 the first loop
        int scrollFrames;
    };
    const int thirdLoop = Event_13::kScrollFrames + 2 * Event_13::kFlashFrames + 300;
    const Case cases[] = {
        {"first loop", -1, 0},
        {"second loop", 200, 200 + kFadeOut},
        {"third loop", thirdLoop, thirdLoop + kFadeOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnTest::AutoSlotScope autoSlot;
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Story(0).Calendar(0, 0).Seed(kSeed));
        GameWork::World().turn.map_size = 0;
        Game::InitVillageTable();
        FastOptions();
        CountedMessages messages;
        StoryEventWatch watch;
        int scrollFrames = 0, frame = 0;
        bool skipped = false, ended = false;
        GameHarness::beforeFrame = [&] {
            Press(0);
            const auto event = watch.Get();
            if (!event) {
                ended = watch.Count() > 0;
                return;
            }
            ++frame;
            if (ScrollHookOn()) ++scrollFrames;
            const bool wasSkipped = skipped;
            skipped = event->SkipRequested();
            if (!wasSkipped && !skipped) {
                // Cancel held from the start skips at the first frame of the first loop.
                if (c.pressAt < 0 || scrollFrames == c.pressAt) Press(kCancel);
                return;
            }
            // Decide on every second frame for the king's lines.
            if (frame % 2 == 0) Press(kDecide);
        };
        ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return ended; }, 6000, "the opening", &messages));
        GameHarness::beforeFrame = nullptr;
        Press(0);
        EXPECT_TRUE(skipped);
        EXPECT_GE(scrollFrames, c.scrollFrames);
        EXPECT_LE(scrollFrames, c.scrollFrames + (c.pressAt < 0 ? 0 : kSlack));
        const std::vector<std::int32_t> ids = messages.Ids();
        ASSERT_GE(ids.size(), 8u);
        EXPECT_EQ(ids.front(), Event_13::kKingCheer);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), Event_13::kTaxLine), 2);
        EXPECT_EQ(ids[7], Event_13::kKingYouToo);
        LeaveBoard();
    }
}

} // namespace StorySpineTestLocal
