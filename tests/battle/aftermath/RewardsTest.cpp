// The consequences of a decided battle and what it brings, run on a battle held on the board (the
// real battle behaviour, its slots and coroutine stack, stepped by the game's frames): experience and
// levels, a monster's money and drop, the girls, the grudge, the hit man, a monster's robbery of a
// player, the random picks among a loser's holdings, and the camera before the partner's turn. The
// game's random generator is checked draw by draw against a replay of the expected draws.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/AimAftermathCamera.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/LoserPicks.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/aftermath/ExpTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/rules/Goods.h"
#include "support/HeldBattle.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace RewardsTestLocal {

using TestSupport::BoardRecord;

constexpr int kMonsterRow = 12;
constexpr int kDropItem = 3;
constexpr int kContract = 44;

GameWork::EnemyParam& Enemy(int record) {
    return GameWork::World().enemies[record].m_param;
}
GameWork::PlayerParam& Player(int n) {
    return GameWork::GetPlayerParam(n);
}

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

// The draws the rules make, replayed on a generator of its own from a given state.
class Replay {
public:
    explicit Replay(const CRandom::State& from) : m_random(0) { m_random.SetState(from); }
    // Battle::BtChance's draw: the low byte of one value.
    int Byte() { return int(((m_random.Step() % 0xFFFFFFFEu) >> 1) & 0xFFu); }
    // Battle::PickRandom over candidates.
    int Pick(const std::vector<int>& candidates) {
        const std::uint32_t value = m_random.Next(2147483647u) & 511u;
        return candidates[value % candidates.size()];
    }
    void Skip() { m_random.Step(); }
    // One CRandom::Rand value.
    std::uint32_t Rand() { return (m_random.Step() % 0xFFFFFFFEu) >> 1; }
    CRandom::State State() const {
        CRandom::State s{};
        m_random.GetState(s);
        return s;
    }

private:
    CRandom m_random;
};

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

// A generator state whose next BtChance byte lies in [low, high].
CRandom::State StateWithByte(int low, int high) {
    for (std::int32_t seed = 1;; ++seed) {
        CRandom probe(seed);
        CRandom::State s{};
        probe.GetState(s);
        const int byte = Replay(s).Byte();
        if (byte >= low && byte <= high) return s;
    }
}

// Monster row kMonsterRow with another drop class and drop while it lives.
class MonsterRowScope {
public:
    MonsterRowScope(int dropClass, int drop) : m_saved(Battle::ENE_DATA[kMonsterRow]) {
        Battle::ENE_DATA[kMonsterRow].dropChance = dropClass;
        Battle::ENE_DATA[kMonsterRow].dropGoods = drop;
    }
    ~MonsterRowScope() { Battle::ENE_DATA[kMonsterRow] = m_saved; }
    MonsterRowScope(const MonsterRowScope&) = delete;
    MonsterRowScope& operator=(const MonsterRowScope&) = delete;

private:
    Battle::EneRow m_saved;
};

class BattleAftermathRewards : public BattleAftermath {
protected:
    using BehaviourPtr = std::shared_ptr<Battle::BattleBehaviour>;

    void SetUp() override {
        UseRecord(BoardRecord().Computer().Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(kMonsterRow, &Enemy(0), 0, at);
    }

    // Starts a battle among the fighters held after its introduction, lets prepare set the records
    // and the generator, pushes the sequence and runs the frames until the stack is back to the
    // hold. The messages shown, the generator's state before the push and after are kept.
    bool Run(std::vector<std::int32_t> fighters, const std::function<void()>& prepare,
             const std::function<void(const BehaviourPtr&)>& push) {
        bool ended = false;
        {
            TestSupport::HeldBattle held(std::move(fighters), /*instantMessages*/ false);
            const BehaviourPtr b = held.Start([this](const auto& s) { return Enter(s); });
            EXPECT_NE(b, nullptr) << "the battle comes up";
            if (b) {
                // The hold is in place: a hand may press the message key from now on.
                if (pressKeys) Hold({{4, 0x10}});
                prepare();
                shown.clear();
                recorder.messages.clear();
                before = RandomState();
                push(b);
                ended = TestSupport::FrameWatchdog(&recorder).RunUntil([&] { return held.BackToHold(); },
                                                                       6000, "the sequence to end");
                after = RandomState();
            }
            LeaveBoard();
        }
        return ended;
    }

    // The text ids of the texts shown through the message makers, in order (0 for another text).
    std::vector<int> ShownIds(std::initializer_list<int> among) const {
        std::vector<int> ids;
        for (const auto& line : shown)
            for (int id : among)
                if (line.text == GetText(id)) ids.push_back(id);
        return ids;
    }

    struct Line {
        std::string text;
        std::vector<std::string> args;
    };
    std::vector<Line> shown;
    // Whether a hand presses the message key on pad 4 in every frame of the sequence.
    bool pressKeys = false;
    TestSupport::MessageRecorder recorder;
    CRandom::State before{};
    CRandom::State after{};

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait,
        [this](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
            Line line{std::string(text), {}};
            for (const auto& a : args)
                line.args.push_back(a.value);
            shown.push_back(line);
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        }};
};

TEST(BattleAftermathTablesRewards, ExpTableGivesTheTotalAtWhichEachLevelIsLeft) {
    const std::vector<std::pair<unsigned, std::uint32_t>> rows{
        {0, 0},   {1, 32},      {2, 104},      {3, 232},         {4, 432},
        {5, 720}, {50, 364200}, {98, 2626792}, {99, 4294967143u}};
    for (const auto& [level, total] : rows)
        EXPECT_EQ(Battle::ExpTable(level), total) << "level " << level;
}

// A player who defeats a monster: the experience message with the gain, the new level and what is
// still needed for the next, over a table of winners and monsters. The monster carries nothing, so
// that the defeat ends with "didn't have anything" and draws nothing. The whole aftermath runs: the
// winner, a computer, is made the acting player and reads the level-ups through.
TEST_F(BattleAftermathRewards, ExperienceAndLevelsFromADefeatedMonster) {
    struct Case {
        const char* what;
        unsigned lv, exp, next; // the winner's
        int monsterExp, rank;
        int gain; // 0: no experience message
        unsigned lvAfter, expAfter, nextAfter;
    };
    const std::vector<Case> cases{
        {"a gain of one level", 1, 0, 32, 100, 0, 100, 2, 100, 4},
        {"several levels at once", 1, 0, 32, 1000, 0, 1000, 6, 1000, 112},
        {"a monster worth 0 gives what the next level needs", 3, 200, 32, 0, 0, 32, 4, 232, 200},
        {"worth 0 with nothing needed gives 1", 3, 232, 0, 0, 0, 1, 4, 233, 199},
        {"a monster of rank 6 gives nothing", 1, 0, 32, 100, 6, 0, 1, 0, 32},
        {"a negative worth gives nothing", 1, 0, 32, -5, 0, 0, 1, 0, 32},
        {"level 99 gains nothing", 99, 5000000, 0, 100, 0, 0, 99, 5000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterRowScope row(0, 0);
        ASSERT_TRUE(Run(
            {0, 4},
            [&] {
                Player(0).p.lv = c.lv;
                Player(0).p.exp = c.exp;
                Player(0).next = c.next;
                Enemy(0).p.exp = unsigned(c.monsterExp);
                Enemy(0).p.money = 0;
                Enemy(0).rank = c.rank;
            },
            [](const BehaviourPtr& b) { Battle::StartBedMain(b, 0, 1, 1); }));
        EXPECT_EQ(Player(0).p.lv, c.lvAfter);
        EXPECT_EQ(Player(0).p.exp, c.expAfter);
        EXPECT_EQ(Player(0).next, c.nextAfter);
        const std::vector<int> ids = ShownIds({469, 594});
        if (c.gain > 0) {
            ASSERT_EQ(ids, (std::vector<int>{469, 594}));
            EXPECT_EQ(shown.front().args,
                      (std::vector<std::string>{Player(0).p.name, std::to_string(c.gain)}));
        } else {
            EXPECT_EQ(ids, std::vector<int>{594});
        }
        // The experience draws nothing; only a level-up's stat picks may draw.
        if (c.lvAfter == c.lv) {
            EXPECT_TRUE(SameState(before, after)) << "no draw";
        }
    }
}

// Money and drops of a monster, defeated (mode 1) or surrendering (mode 2), over a table: the drop
// classes, Radize, the halving on surrender, the thief of row 175, the nine-digit clamp, the
// Contract. Each case gives the generator a state whose BtChance byte lies in a range, and the
// replay of the expected draws must end in the generator's state.
TEST_F(BattleAftermathRewards, MonsterMoneyAndDropsWithTheirDraws) {
    struct Case {
        const char* what;
        bool surrender;
        int dropClass, drop, money;
        int byteLow, byteHigh; // the drawn byte
        unsigned flg;          // the winner's
        int winnerMoney;
        bool carriesContract;
        std::vector<int> texts; // 486 money, 487/488 drop, 594 nothing, 441 thief
        int draws;
        int moneyAfter;
        int goods; // the item received, 0 none
        unsigned row = kMonsterRow;
    };
    const std::vector<Case> cases{
        {"defeated: money, then the certain drop",
         false,
         7,
         kDropItem,
         50,
         0,
         255,
         0,
         100,
         false,
         {486, 487},
         1,
         150,
         kDropItem},
        {"defeated, class 0: a draw but no drop", false, 0, kDropItem, 0, 0, 0, 0, 100, false, {}, 1, 100, 0},
        {"defeated with neither money nor drop", false, 3, 0, 0, 0, 255, 0, 100, false, {594}, 0, 100, 0},
        {"defeated with money and no drop: no draw",
         false,
         3,
         0,
         30,
         0,
         255,
         0,
         100,
         false,
         {486},
         0,
         130,
         0},
        {"defeated in debt: only the drop test",
         false,
         7,
         kDropItem,
         -40,
         0,
         255,
         0,
         100,
         false,
         {487},
         1,
         100,
         kDropItem},
        {"class 4 (30 %) fails at byte 100", false, 4, kDropItem, 0, 100, 100, 0, 100, false, {}, 1, 100, 0},
        {"Radize makes class 4 60 %",
         false,
         4,
         kDropItem,
         0,
         100,
         100,
         0x10,
         100,
         false,
         {487},
         1,
         100,
         kDropItem},
        {"surrendered, class 7 halved: byte 200 fails, the money comes instead",
         true,
         7,
         kDropItem,
         80,
         200,
         200,
         0,
         100,
         false,
         {486},
         1,
         180,
         0},
        {"surrendered, class 7 halved: byte 100 drops, no money",
         true,
         7,
         kDropItem,
         80,
         100,
         100,
         0,
         100,
         false,
         {488},
         1,
         100,
         kDropItem},
        {"surrendered with Radize: class 4 is 30 % again",
         true,
         4,
         kDropItem,
         0,
         70,
         70,
         0x10,
         100,
         false,
         {488},
         1,
         100,
         kDropItem},
        {"surrendered without a drop: money, no draw",
         true,
         7,
         0,
         20,
         0,
         255,
         0,
         100,
         false,
         {486},
         0,
         120,
         0},
        {"surrendered with nothing", true, 7, 0, 0, 0, 255, 0, 100, false, {}, 0, 100, 0},
        {"the thief of row 175 only gives back",
         true,
         7,
         kDropItem,
         80,
         0,
         0,
         0,
         100,
         false,
         {441},
         0,
         100,
         0,
         175},
        {"the nine-digit clamp", false, 0, 0, 50, 0, 255, 0, 999999990, false, {486}, 0, 999999999, 0},
        {"the Contract instead of the drop",
         false,
         7,
         kDropItem,
         0,
         0,
         255,
         0x2,
         100,
         false,
         {487},
         1,
         100,
         kContract},
        {"a winner who carries the Contract gets the drop",
         false,
         7,
         kDropItem,
         0,
         0,
         255,
         0x2,
         100,
         true,
         {487},
         1,
         100,
         kDropItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterRowScope row(c.dropClass, c.drop);
        const CRandom::State start = StateWithByte(c.byteLow, c.byteHigh);
        ASSERT_TRUE(Run(
            {0, 4},
            [&] {
                Player(0).p.lv = 99; // no experience in between
                Player(0).p.money = c.winnerMoney;
                Player(0).flg = c.flg;
                Player(0).item.fill(0);
                Player(0).n_item = 0;
                if (c.carriesContract) {
                    Player(0).item[0] = kContract;
                    Player(0).n_item = 1;
                }
                Enemy(0).p.type = c.row;
                Enemy(0).p.money = c.money;
                Enemy(0).rank = 0;
                CRandom::GetInstance()->SetState(start);
            },
            [&](const BehaviourPtr& b) {
                if (c.surrender)
                    Battle::CoBedMain::SurrenderSub(b, 0, 1);
                else
                    Battle::CoBedMain::DeadSub(b, 0, 1);
            }));
        EXPECT_EQ(ShownIds({486, 487, 488, 594, 441}), c.texts);
        Replay replay(start);
        for (int i = 0; i < c.draws; ++i)
            replay.Skip();
        EXPECT_TRUE(SameState(replay.State(), after)) << "draws: " << after.counter - before.counter;
        EXPECT_EQ(Player(0).p.money, c.moneyAfter);
        const unsigned expectedItems = c.carriesContract ? 2u : (c.goods ? 1u : 0u);
        EXPECT_EQ(Player(0).n_item, expectedItems);
        if (c.goods) {
            const auto& pocket = Player(0).item;
            EXPECT_EQ(std::count_if(pocket.begin(), pocket.begin() + Player(0).n_item,
                                    [&](unsigned id) { return id % 256 == unsigned(c.goods); }),
                      1);
        }
        // The arguments: the winner and the amount; the monster and the goods.
        for (const Line& line : shown) {
            if (line.text == GetText(486)) {
                EXPECT_EQ(line.args, (std::vector<std::string>{Player(0).p.name, std::to_string(c.money)}));
            }
            if (line.text == GetText(487) || line.text == GetText(488)) {
                const char* goods = GameWork::Goods::GetInstance().GetGoodsName(0, c.goods);
                EXPECT_EQ(line.args, (std::vector<std::string>{GetText(Battle::ENE_DATA[c.row].name),
                                                               goods ? goods : "?"}));
            }
        }
    }
}

// Between two players: a normal winner gains no experience, the devil the difference (at least 1);
// the girls move to a normal winner only; the loser's grudge grows by 15 on a defeat and 5 on a
// surrender; the winner's hunt for the loser ends with the defeat.
TEST_F(BattleAftermathRewards, BetweenTwoPlayersExperienceGirlsGrudgeAndTheHunt) {
    struct Case {
        const char* what;
        bool surrender;
        unsigned winnerType;
        unsigned winnerExp, loserExp;
        int gain;
        bool girlsMove;
        unsigned grudge;
        int huntAfter; // the winner's status 30 after (set to loser 1 with a low bit before)
    };
    const std::vector<Case> cases{
        {"a normal winner", false, 0, 100, 5000, 0, true, 15, 0},
        {"the devil gains the difference", false, 8, 100, 5000, 4900, false, 15, 0},
        {"the devil gains at least 1", false, 8, 5000, 100, 1, false, 15, 0},
        {"a surrender", true, 0, 100, 5000, 0, true, 5, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Run(
            {0, 1},
            [&] {
                Player(0).p.type = c.winnerType;
                Player(0).p.lv = 1;
                Player(0).p.exp = c.winnerExp;
                Player(0).p.status[30] = 0x11;
                Player(0).flg = 0;
                Player(1).p.exp = c.loserExp;
                Player(1).grudge = 3;
                // Zozaduz and Vaviv, and the Contract mark that stays.
                Player(1).flg = 0x48 | 0x2;
            },
            [&](const BehaviourPtr& b) { Battle::StartBedMain(b, 0, 1, c.surrender ? 2 : 1); }));
        if (c.gain > 0) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front().text, GetText(469));
            EXPECT_EQ(shown.front().args.at(1), std::to_string(c.gain));
            EXPECT_EQ(Player(0).p.exp, c.winnerExp + unsigned(c.gain));
        } else {
            EXPECT_TRUE(ShownIds({469}).empty());
            EXPECT_EQ(Player(0).p.exp, c.winnerExp);
        }
        EXPECT_EQ(ShownIds({463, 464, 465, 466}),
                  c.girlsMove ? (std::vector<int>{463, 466}) : std::vector<int>{});
        EXPECT_EQ(Player(0).flg & 0x78u, c.girlsMove ? 0x48u : 0u);
        EXPECT_EQ(Player(1).flg, c.girlsMove ? 0x2u : 0x4Au);
        EXPECT_EQ(Player(1).grudge, 3 + c.grudge);
        EXPECT_EQ(Player(0).p.status[30], c.huntAfter);
    }
}

// The hit man (row 176): beaten, the player he hunts is free; beating his target, he shows "Hit
// Complete!" and frees the target too. A hand reads the message through.
TEST_F(BattleAftermathRewards, TheHitMansContractEnds) {
    pressKeys = true;
    MonsterRowScope row(0, 0);
    ASSERT_TRUE(Run(
        {0, 4},
        [] {
            Player(0).p.lv = 99;
            Player(2).mdr = 3;
            Enemy(0).p.type = 176;
            Enemy(0).p.status[31] = 2;
            Enemy(0).p.money = 0;
        },
        [](const BehaviourPtr& b) { Battle::CoBedMain::DeadSub(b, 0, 1); }));
    EXPECT_EQ(Player(2).mdr, 0);

    ASSERT_TRUE(Run(
        {4, 0},
        [] {
            Player(0).mdr = 3;
            Enemy(0).p.type = 176;
            Enemy(0).p.status[31] = 0;
        },
        [](const BehaviourPtr& b) { Battle::CoBedMain::DeadSub(b, 0, 1); }));
    EXPECT_EQ(Player(0).mdr, 0);
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages.front().textId, 443);

    // Another player is not his target: nothing is said.
    ASSERT_TRUE(Run(
        {4, 0},
        [] {
            Player(0).mdr = 3;
            Enemy(0).p.type = 176;
            Enemy(0).p.status[31] = 1;
        },
        [](const BehaviourPtr& b) { Battle::CoBedMain::DeadSub(b, 0, 1); }));
    EXPECT_EQ(Player(0).mdr, 3);
    for (const auto& m : recorder.messages)
        EXPECT_NE(m.textId, 443);
}

// A monster's robbery of a defeated player and its take from a surrendering one: the candidates'
// draws (the treasure pick, then the village pick, then the pick of the loss) and the losses'
// own draws, replayed, with the message of the loss; no candidate, no draw.
TEST_F(BattleAftermathRewards, MonsterRobberyAndSurrenderLossDraws) {
    struct Case {
        const char* what;
        bool surrender;
        unsigned items, magic;
        int money;
        bool treasure, village, arms;
        std::vector<int> candidates; // 0 items, 1 magic, 2 money, 3 treasure, 4 village, 5 arms
    };
    const std::vector<Case> cases{
        {"nothing to rob: no draw", false, 2, 2, 0, false, false, false, {}},
        {"money only", false, 0, 0, 10, false, false, false, {2}},
        {"three items, magic, treasure, village, arms",
         false,
         3,
         3,
         10,
         true,
         true,
         true,
         {0, 1, 2, 3, 4, 5}},
        {"a treasure only", false, 0, 0, 0, true, false, false, {3}},
        {"surrender: one item, no treasure or village counts", true, 1, 0, 0, true, true, true, {0}},
        {"surrender: item, magic, money", true, 1, 1, 5, false, false, false, {0, 1, 2}},
        {"surrender with nothing: no draw", true, 0, 0, 0, true, true, true, {}},
    };
    for (std::int32_t seed : {11, 12, 13}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " seed " + std::to_string(seed));
            CRandom probe(seed);
            CRandom::State start{};
            probe.GetState(start);
            ASSERT_TRUE(Run(
                {4, 0},
                [&] {
                    Enemy(0).p.type = kMonsterRow;
                    GameWork::PlayerParam& p = Player(0);
                    p.item.fill(0);
                    p.magic.fill(0);
                    for (unsigned i = 0; i < c.items; ++i)
                        p.item[i] = kDropItem;
                    for (unsigned i = 0; i < c.magic; ++i)
                        p.magic[i] = 1;
                    p.n_item = c.items;
                    p.n_magic = c.magic;
                    p.p.money = c.money;
                    p.trs.fill(0);
                    p.trs[7] = 0x80; // a flag only: not held
                    if (c.treasure) p.trs[9] = 0x82;
                    for (auto& v : GameWork::World().villages)
                        v.owner = 4;
                    if (c.village) GameWork::World().villages[0].owner = 0;
                    p.weapon = p.armor = p.shield = 0;
                    p.p.m_atk = p.p.m_def = 0;
                    if (c.arms) p.shield = 1;
                    CRandom::GetInstance()->SetState(start);
                },
                [&](const BehaviourPtr& b) {
                    if (c.surrender)
                        Battle::CoBedMain::SurrenderSub(b, 0, 1);
                    else
                        Battle::CoBedMain::DeadSub(b, 0, 1);
                }));
            Replay replay(start);
            if (!c.surrender) {
                if (c.treasure) replay.Skip();
                if (c.village) replay.Skip();
            }
            int loss = -1;
            if (!c.candidates.empty()) loss = replay.Pick(c.candidates);
            // The losses' own draws, and the message each shows (0 none).
            const unsigned pieces = c.surrender ? 1u : 3u;
            TextID message = 0;
            switch (loss) {
            case 0:
            case 1:
                // One draw per piece while the list holds any.
                for (unsigned i = 0; i < std::min(loss == 0 ? c.items : c.magic, pieces); ++i)
                    replay.Skip();
                message = c.surrender ? 2396 : 2398;
                break;
            case 2:
                message = 2399;
                break;
            case 3:
                replay.Skip();
                message = 2396;
                break;
            case 4:
                replay.Skip();
                message = 2400;
                break;
            case 5:
                // The weapon's and the armour's offers find nothing worn; the shield goes on its own
                // draw, else a fourth draw finds no battle magic either.
                replay.Skip();
                replay.Skip();
                if (replay.Rand() % 6 < 2)
                    message = 2396;
                else
                    replay.Skip();
                break;
            default:
                break;
            }
            EXPECT_TRUE(SameState(replay.State(), after)) << "draws: " << after.counter - before.counter;
            const bool lossShown =
                std::any_of(shown.begin(), shown.end(), [message](const Line& l) { return l.text == GetText(message); });
            EXPECT_EQ(lossShown, message != 0) << "loss " << loss;
            if (loss == 0) {
                EXPECT_EQ(Player(0).n_item, c.items - std::min(c.items, pieces));
            }
            if (loss == 1) {
                EXPECT_EQ(Player(0).n_magic, c.magic - std::min(c.magic, pieces));
            }
            if (loss == 2) {
                EXPECT_EQ(Player(0).p.money, c.surrender ? c.money - c.money / 2 : 0);
            }
            if (loss == 4) {
                EXPECT_EQ(GameWork::World().villages[0].owner, 4u);
            }
            if (c.treasure) {
                EXPECT_EQ(Player(0).trs[9], loss == 3 ? 0x81u : 0x82u);
            }
        }
    }
}

// A surrender to the thief of row 175 takes all the items, field magic and money; a monster winner
// adds no grudge.
TEST_F(BattleAftermathRewards, TheThiefTakesEverythingOnSurrender) {
    ASSERT_TRUE(Run(
        {4, 0},
        [] {
            Enemy(0).p.type = 175;
            Player(0).item.fill(0);
            Player(0).item[0] = Player(0).item[1] = kDropItem;
            Player(0).n_item = 2;
            Player(0).magic[0] = 1;
            Player(0).n_magic = 1;
            Player(0).p.money = 300;
            Player(0).grudge = 0;
        },
        [](const BehaviourPtr& b) { Battle::CoBedMain::SurrenderSub(b, 0, 1); }));
    EXPECT_EQ(Player(0).n_item, 0u);
    EXPECT_EQ(Player(0).n_magic, 0u);
    EXPECT_EQ(Player(0).p.money, 0);
    EXPECT_EQ(Player(0).grudge, 0u);
}

// The devil beats a surrendering monster: no surrender menu and no grudge are addressed to the
// monster; the sequence ends.
TEST_F(BattleAftermathRewards, ADevilBeatingASurrenderingMonsterEnds) {
    MonsterRowScope row(7, kDropItem);
    ASSERT_TRUE(Run(
        {0, 4},
        [] {
            Player(0).p.type = 8;
            Player(0).item.fill(0);
            Player(0).n_item = 0;
            Enemy(0).p.money = 70;
        },
        [](const BehaviourPtr& b) { Battle::CoBedMain::SurrenderSub(b, 0, 1); }));
    EXPECT_TRUE(SameState(before, after)) << "no drop test for the devil";
    EXPECT_EQ(Player(0).n_item, 0u);
}

// The random picks among a loser's holdings: no candidate, no draw; a flag-only treasure is none;
// one candidate still draws; village 0 and treasure 0 are candidates; a monster holds nothing.
TEST_F(BattleAftermathRewards, RandomPicksAmongTheLosersHoldings) {
    ASSERT_TRUE(Run(
        {0, 4}, [] {},
        [&](const BehaviourPtr&) {
            GameWork::PlayerParam& p = Player(0);
            auto& villages = GameWork::World().villages;
            for (auto& v : villages)
                v.owner = 4;
            p.trs.fill(0);
            p.trs[5] = 0x80;
            CRandom::State s = RandomState();
            EXPECT_EQ(Battle::PickLoserVillage(0), -1);
            EXPECT_EQ(Battle::PickLoserTreasure(0), -1);
            EXPECT_TRUE(SameState(s, RandomState())) << "no draw without a candidate";

            villages[0].owner = 0;
            p.trs[0] = 0x81;
            s = RandomState();
            EXPECT_EQ(Battle::PickLoserVillage(0), 0);
            EXPECT_EQ(Battle::PickLoserTreasure(0), 0);
            EXPECT_EQ(RandomState().counter, s.counter + 2) << "one draw each for a single candidate";

            villages[20].owner = 0;
            villages[53].owner = 0;
            p.trs[99] = 1;
            s = RandomState();
            Replay replay(s);
            EXPECT_EQ(Battle::PickLoserVillage(0), replay.Pick({0, 20, 53}));
            EXPECT_EQ(Battle::PickLoserTreasure(0), replay.Pick({0, 99}));
            EXPECT_TRUE(SameState(replay.State(), RandomState()));

            // Owner code 4 (nobody) is not the monster's fighter number 4's to lose.
            s = RandomState();
            EXPECT_EQ(Battle::PickLoserVillage(1), -1);
            EXPECT_EQ(Battle::PickLoserTreasure(1), -1);
            EXPECT_TRUE(SameState(s, RandomState()));
        }));
}

// The camera before the partner's turn: between two players a high view from the front, beside the
// fighter; against a monster a level view from the fighter's outer side; over 60 frames in the
// battle's fast mode.
TEST_F(BattleAftermathRewards, AftermathCameraFramesTheFighter) {
    for (const auto& fighters : {std::vector<std::int32_t>{0, 1}, std::vector<std::int32_t>{0, 4}}) {
        const bool players = fighters[1] < 4;
        ASSERT_TRUE(Run(
            fighters, [] {},
            [&](const BehaviourPtr&) {
                for (int s : {0, 1}) {
                    SCOPED_TRACE("slot " + std::to_string(s));
                    Battle::AimAftermathCamera(s, 1 - s);
                    const Battle::BattleCamera& camera = Battle::GetBattleCamera();
                    const float* p = Battle::SlotModelPosition(s);
                    const int size = Battle::GetSlotSize(s);
                    EXPECT_EQ(camera.mode, Battle::kCameraTween);
                    if (players) {
                        EXPECT_FLOAT_EQ(camera.target.rotation[0], 350.0f);
                        EXPECT_FLOAT_EQ(std::fmod(camera.target.rotation[1], 360.0f),
                                        Battle::DirectionAzimuth(0));
                        EXPECT_FLOAT_EQ(camera.target.distance, 1000.0f);
                        EXPECT_NEAR(camera.target.lookAt[0], p[0] + (s ? -50.0f : 50.0f), 1.0f);
                        EXPECT_NEAR(camera.target.lookAt[1],
                                    p[1] + float(Battle::GetSlot(s)->baseHeight) / 4096.0f -
                                        float(2 * size / 3),
                                    1.0f);
                    } else {
                        EXPECT_FLOAT_EQ(camera.target.rotation[0], 360.0f);
                        EXPECT_FLOAT_EQ(std::fmod(camera.target.rotation[1], 360.0f),
                                        Battle::DirectionAzimuth(s ? 3 : 9));
                        EXPECT_FLOAT_EQ(camera.target.distance, 400.0f);
                        EXPECT_NEAR(camera.target.lookAt[0], p[0], 1.0f);
                        EXPECT_NEAR(camera.target.lookAt[1], p[1] - float(3 * size / 4), 1.0f);
                    }
                    EXPECT_NEAR(camera.step.distance * 60.0f,
                                camera.target.distance - camera.current.distance, 1.0f);
                }
            }));
    }
}

} // namespace RewardsTestLocal
