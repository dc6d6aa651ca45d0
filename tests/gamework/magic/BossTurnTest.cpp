// The villain's turn through the real turn cycle: computer players, a story opened so far, and the
// boss check at the start of a turn runs the villain's real action. Each run sets the generator to a
// state whose draws give the gate, the column and the second choice wanted, and checks what the
// action left in the game record, what was said (the villain's lines in his face window with their
// voices) and what the boss check made of the result. The villain's spell is replaced where a test
// casts one, so that whether it finds a target is the test's choice.
#include "game/TurnCycleFixture.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/FinalBoss.h"
#include "game/rules/Money.h"
#include "game/turn/TurnSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/VillageBaseTable.h"
#include "gamework/magic/SpellCalls.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BossTurnTestLocal {

using DrawList = std::vector<std::uint32_t>;
using TurnTest::CoPtr;

GameWork::Param& Boss() {
    return GameWork::World().enemies[Game::kBossRecord].m_param.p;
}

// The first state {1, c} whose next n draws satisfy wanted.
CRandom::State StateWhere(int n, const std::function<bool(const DrawList&)>& wanted) {
    for (std::int32_t c = 0; c < 2000000; ++c) {
        const CRandom::State s{1, c};
        if (wanted(TestSupport::DrawsFrom(s, n))) return s;
    }
    ADD_FAILURE() << "no state gives such draws";
    return {1, 0};
}

// A message as the villain's turn showed it, with the face voice it was given.
struct Said {
    int id;
    int face;
    std::vector<std::string> args;
    Game::FaceVoice voice;
};

class Recorder : public TestSupport::MessageRecorder {
public:
    void Shown(const Game::ShownMessage& message) override {
        std::vector<std::string> args;
        for (const auto& a : message.args) args.push_back(a.value);
        said.push_back({message.textId, message.face, args, Game::MessageFaceVoice});
        MessageRecorder::Shown(message);
    }
    const Said* Find(int id) const {
        for (const Said& s : said)
            if (s.id == id) return &s;
        return nullptr;
    }
    int Count(int id) const {
        return int(std::count_if(said.begin(), said.end(), [id](const Said& s) { return s.id == id; }));
    }
    std::vector<Said> said;
};

// The first boss check of the turn cycle, with the real villain's action: the generator is set to
// `state` as the check begins; records whether the action ran and the result it left.
class CheckRun {
public:
    explicit CheckRun(CRandom::State state)
        : m_state(state),
          m_check(Game::Makers::checkBoss,
                  [this, f = Game::Makers::checkBoss.Get()]() -> CoPtr {
                      if (m_started) return f();
                      m_started = true;
                      CRandom::GetInstance()->SetState(m_state);
                      return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), [this] {
                          CRandom::GetInstance()->GetState(after);
                          done = true;
                      });
                  }),
          m_action(GameWork::MagicSteps::bossEvent, [this, f = GameWork::MagicSteps::bossEvent.Get()]() -> CoPtr {
              ++actions;
              return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(
                  f(), [this] { result = GameWork::Magic::GetInstance().bossEventResult; });
          }) {}

    bool done = false;
    int actions = 0;
    int result = -1;
    CRandom::State after{};

private:
    CRandom::State m_state;
    bool m_started = false;
    Game::Maker<CoPtr()>::Scope m_check;
    Game::Maker<CoPtr()>::Scope m_action;
};

} // namespace BossTurnTestLocal

class BossTurn : public BoardModeTest {
protected:
    static constexpr int kPlayers = 3;

    // Three computer players with money in story 3 (areas 0-2 open) on the main board, the villain
    // standing on village 0, which he holds, with `boss` turns behind him. adjust changes the record
    // further; the check then runs with the generator at `state`.
    void RunCheck(int boss, CRandom::State state, const std::function<void()>& adjust, int budget = 6000) {
        TestSupport::BoardRecord board;
        for (int i = 0; i < kPlayers; ++i) board.Computer();
        board.Story(3).Calendar(1, 2).CurrentPlayer(0);
        UseRecord(board);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.map_size = 2;
        turn.dark = 0;
        turn.event = 1;
        turn.boss = boss;
        turn.bs_cnt = 0;
        GameWork::PevInstance().m_WarusaCount = GameWork::Pev::WarusaCount(0);
        Game::InitVillageTable();
        GameWork::World().enemies[Game::kBossRecord].m_param = GameWork::EnemyParam();
        GameWork::Param& villain = BossTurnTestLocal::Boss();
        villain.name = "Raruzez";
        villain.hp = 30;
        villain.max_hp = 30;
        villain.map = 0;
        villain.cx = GameWork::World().villages[0].cx;
        villain.cy = GameWork::World().villages[0].cy;
        GameWork::World().villages[0].owner = 6;
        for (int i = 0; i < kPlayers; ++i) {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            p.p.name = "P" + std::to_string(i);
            p.p.money = 1000 * (i + 1);
        }
        if (adjust) adjust();
        run.emplace(state);
        Hold({{5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return run->done; }, budget, "the first boss check"));
    }

    // A state whose first draw opens the gate and whose second picks column.
    static CRandom::State Column(int column, const std::function<bool(const BossTurnTestLocal::DrawList&)>& more = {},
                                 int n = 2) {
        return BossTurnTestLocal::StateWhere(n, [&](const BossTurnTestLocal::DrawList& d) {
            return d[0] % 5 == 0 && d[1] % 6 == std::uint32_t(column) && (!more || more(d));
        });
    }
    // The same for the fallback (column 5) with second choice r (the third draw mod 4).
    static CRandom::State Fallback(int r) {
        return Column(5, [r](const BossTurnTestLocal::DrawList& d) { return d[2] % 4 == std::uint32_t(r); }, 3);
    }
    // The boss value that gives level with three players (the check adds one first).
    static int ForLevel(int level) { return (level + 3) * kPlayers - 1; }

    TurnTest::AutoSlotScope autoSlot;
    TurnTest::StepLog log;
    BossTurnTestLocal::Recorder messages;
    std::optional<BossTurnTestLocal::CheckRun> run;
};

namespace BossTurnTestLocal {

// Level 5, column 0: a quarter of the money of everyone holding 4 G or more, in player order, the
// devil skipped; the villain says 299 with voice row 0, each robbery 287 with name and amount.
TEST_F(BossTurn, MoneyIsTakenInPlayerOrderByTheDivisorAndTheDevilIsSkipped) {
    RunCheck(ForLevel(5), Column(0), [] {
        GameWork::GetPlayerParam(0).p.money = 1001;
        GameWork::GetPlayerParam(1).p.money = 3;
        GameWork::GetPlayerParam(2).p.money = 4000;
        GameWork::GetPlayerParam(2).p.type = 8;
        Boss().money = 999999900;
    });
    EXPECT_EQ(run->actions, 1);
    EXPECT_EQ(run->result, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 751);
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, 3);
    EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 4000) << "the devil is never robbed";
    EXPECT_EQ(Boss().money, 999999999) << "nine digits";
    const Said* line = messages.Find(299);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->face, 9);
    EXPECT_EQ(line->voice.key1, 190);
    EXPECT_EQ(line->voice.key2, 110);
    EXPECT_EQ(line->voice.group, 16);
    ASSERT_EQ(messages.Count(287), 1);
    EXPECT_EQ(messages.Find(287)->args, (std::vector<std::string>{"P0", "250"}));
    EXPECT_EQ(messages.Count(2362) + messages.Count(2363), 0);
}

// Level 0, column 0: Volt. When the villain's spell finds nobody (bossMagicResult 0) he takes a
// sixth of the money instead; when it is cast, nothing more. In darkness the spell is not cast and
// the second choice follows, never darkening again.
TEST_F(BossTurn, ASpellWithoutATargetTakesASixthOfTheMoneyAndDarknessSkipsTheSpell) {
    std::vector<int> spells;
    int castResult = 0;
    decltype(GameWork::MagicSpells::BossMagic)::Scope spell{GameWork::MagicSpells::BossMagic, [&](int magicId) -> CoPtr {
        spells.push_back(magicId);
        return Game::GameBehaviour::MakeCo<TurnTest::WaitThen>(
            2, [&castResult] { GameWork::Magic::GetInstance().bossMagicResult = castResult; });
    }};
    RunCheck(ForLevel(0), Column(0), {});
    EXPECT_EQ(spells, (std::vector<int>{1}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000 - 166);
    EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 3000 - 500);
    EXPECT_EQ(messages.Count(299), 1);
    EXPECT_EQ(messages.Count(287), 3);
    LeaveBoard();

    spells.clear();
    messages.said.clear();
    castResult = 1;
    RunCheck(ForLevel(0), Column(0), {});
    EXPECT_EQ(spells, (std::vector<int>{1}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
    EXPECT_EQ(messages.Count(299), 0);
    EXPECT_EQ(run->result, 0);
    LeaveBoard();

    spells.clear();
    messages.said.clear();
    // Dark 5 counts down to 4 in the check; the fallback's 3 shifts to 4, a pass.
    RunCheck(ForLevel(0), Column(0, [](const DrawList& d) { return d[2] % 4 == 3; }, 3),
             [] { GameWork::World().turn.dark = 5; });
    EXPECT_TRUE(spells.empty());
    EXPECT_EQ(messages.Count(306), 1);
    EXPECT_EQ(GameWork::World().turn.dark, 4);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
}

// Level 10, column 0: one area's revenue; the villain takes it, its villages' stored revenue goes
// and the bank is summed anew. Level 24 robs two areas, but with one holding revenue only one.
TEST_F(BossTurn, RevenueIsStolenOnlyFromAnAreaThatHoldsSomeAndNeverTwice) {
    for (int level : {10, 24}) {
        SCOPED_TRACE(level);
        messages.said.clear();
        RunCheck(ForLevel(level), Column(0), [] {
            GameWork::World().villages[9].owner = 1;
            GameWork::World().villages[9].total = 600;
            GameWork::World().villages[10].owner = 2;
            GameWork::World().villages[10].total = 400;
            Game::SumVillageValues();
            Boss().money = 5;
        });
        EXPECT_EQ(Boss().money, 1005);
        EXPECT_EQ(GameWork::World().villages[9].total, 0);
        EXPECT_EQ(GameWork::World().banks[1].total[1], 0);
        ASSERT_EQ(messages.Count(292), 1);
        EXPECT_EQ(messages.Find(292)->args.size(), 1u);
        EXPECT_NE(messages.Find(292)->args[0].find("Vegetalin"), std::string::npos);
        LeaveBoard();
    }
    // No revenue anywhere: the second choice follows.
    messages.said.clear();
    RunCheck(ForLevel(10), Column(0, [](const DrawList& d) { return d[2] % 4 == 3; }, 3), {});
    EXPECT_EQ(messages.Count(292), 0);
    EXPECT_EQ(messages.Count(306), 1);
}

// The second choice: darkness for 6-8 turns with its line 288 after the scene; the revival of
// every monster; a pass.
TEST_F(BossTurn, TheSecondChoiceDarkensRevivesOrPasses) {
    RunCheck(ForLevel(5), Fallback(0), {});
    EXPECT_GE(GameWork::World().turn.dark, 6);
    EXPECT_LE(GameWork::World().turn.dark, 8);
    EXPECT_EQ(messages.Count(303), 1);
    EXPECT_EQ(messages.Count(288), 1);
    EXPECT_EQ(messages.Find(303)->voice.key1, 941);
    LeaveBoard();

    messages.said.clear();
    RunCheck(ForLevel(5), Fallback(2), [] {
        for (int v = 1; v < 4; ++v) {
            GameWork::EnemyParam& e = GameWork::World().enemies[v].m_param;
            e.p.max_hp = 50;
            e.p.hp = 1;
            e.p.status[8] = 1;
            e.p.status[22] = 3;
        }
    });
    for (int v = 1; v < 4; ++v) {
        EXPECT_EQ(GameWork::World().enemies[v].m_param.p.hp, 50);
        EXPECT_EQ(GameWork::World().enemies[v].m_param.p.status[8], 0);
        EXPECT_EQ(GameWork::World().enemies[v].m_param.p.status[22], 0);
    }
    EXPECT_EQ(messages.Count(305), 1);
    EXPECT_EQ(messages.Count(286), 1);
    LeaveBoard();

    messages.said.clear();
    RunCheck(ForLevel(5), Fallback(3), {});
    EXPECT_EQ(messages.Count(306), 1);
    EXPECT_EQ(messages.Find(306)->voice.key1, 1819);
    EXPECT_EQ(run->result, 0);
}

// The move: the villain leaves village 0 for another village in play, takes it, a monster of the
// area takes the old one at once, and the boss check names the village now in a monster's care.
// Without a village of his the move is a pass.
TEST_F(BossTurn, TheMoveTakesANewVillageAndLeavesTheOldOneToAMonster) {
    RunCheck(ForLevel(5), Fallback(1), {});
    EXPECT_EQ(run->result, 2);
    EXPECT_EQ(messages.Count(304), 1);
    EXPECT_EQ(GameWork::World().villages[0].owner, 5u);
    int held = -1;
    for (int v = 0; v < Game::AreaFirstVillage; ++v)
        if (GameWork::World().villages[v].owner == 6) held = v;
    ASSERT_GT(held, 0);
    EXPECT_EQ(Boss().cx, GameWork::World().villages[held].cx);
    EXPECT_EQ(Boss().cy, GameWork::World().villages[held].cy);
    ASSERT_EQ(messages.Count(2363), 1) << "the boss check shows the village given to a monster";
    EXPECT_EQ(messages.Find(2363)->face, 9);
    LeaveBoard();

    messages.said.clear();
    RunCheck(ForLevel(5), Fallback(1), [] { GameWork::World().villages[0].owner = 4; });
    EXPECT_EQ(run->result, 0);
    EXPECT_EQ(messages.Count(304), 0);
    EXPECT_EQ(messages.Count(306), 1);
}

// Friday raids the bank instead of the villain's turn; bosses 169-172, 174 and 178 do nothing.
TEST_F(BossTurn, FridayRaidsSavingsAndTheOtherStoryBossesDoNothing) {
    RunCheck(ForLevel(5), Column(0), [] {
        Boss().type = 168;
        GameWork::GetPlayerParam(0).savings = 49;
        GameWork::GetPlayerParam(1).savings = 100;
        GameWork::GetPlayerParam(2).savings = 5000;
    });
    EXPECT_EQ(run->actions, 1);
    EXPECT_EQ(GameWork::GetPlayerParam(0).savings, 49);
    EXPECT_EQ(GameWork::GetPlayerParam(1).savings, 98);
    EXPECT_EQ(GameWork::GetPlayerParam(2).savings, 4900);
    EXPECT_EQ(Boss().money, 102);
    ASSERT_EQ(messages.Count(291), 2) << "nothing said for 49 G";
    EXPECT_EQ(messages.Find(291)->args, (std::vector<std::string>{"2", "P1"}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000) << "no villain's action besides";
    LeaveBoard();

    for (unsigned type : {169u, 170u, 171u, 172u, 174u, 178u}) {
        SCOPED_TRACE(type);
        messages.said.clear();
        RunCheck(ForLevel(5), Column(0), [type] { Boss().type = type; });
        EXPECT_EQ(run->actions, 1);
        EXPECT_EQ(run->result, 0);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
        EXPECT_EQ(messages.Count(299), 0);
        CRandom::State expected{};
        TestSupport::DrawsFrom(Column(0), 1, &expected);
        EXPECT_EQ(run->after.counter, expected.counter) << "only the gate's draw";
        LeaveBoard();
    }
}

// The whale swims only in story 4 with its event running and a player on its sea: otherwise the
// villain's turn goes on as usual.
TEST_F(BossTurn, TheWhaleMovesOnlyByItsCondition) {
    RunCheck(ForLevel(5), Column(0), [] { GameWork::World().turn.story = 4; });
    EXPECT_EQ(GameWork::Magic::GetInstance().whaleMoved, 0);
    EXPECT_EQ(messages.Count(308), 0);
    EXPECT_EQ(messages.Count(299), 1) << "the money is taken as usual";
}

// Level 1, column 4: a trap set by the villain on the main board, and the count in 298. Level 4,
// column 3: a Block Rock next to a player or the villain, staying 4 or 5 rounds.
TEST_F(BossTurn, TrapsAndRocksArePlacedWithTheirMessages) {
    RunCheck(ForLevel(1), Column(4), [] {
        for (int i = 0; i < 19; ++i) GameWork::World().traps[i].cx = 1; // one free record
    });
    ASSERT_EQ(messages.Count(301), 1);
    ASSERT_EQ(messages.Count(298), 1) << messages.Last(10);
    EXPECT_EQ(messages.Find(298)->args, (std::vector<std::string>{"1"}));
    const GameWork::TRAP& trap = GameWork::World().traps[19];
    EXPECT_NE(trap.cx, 0u);
    EXPECT_EQ(trap.pno, 58u);
    EXPECT_EQ(trap.map, 0u);
    LeaveBoard();

    // The players stand on villages 1-3, squares with roads beside them; rock record 0 is taken.
    messages.said.clear();
    RunCheck(ForLevel(4), Column(3), [] {
        for (int i = 0; i < kPlayers; ++i) {
            GameWork::Param& p = GameWork::GetPlayerParam(i).p;
            p.cx = GameWork::World().villages[i + 1].cx;
            p.cy = GameWork::World().villages[i + 1].cy;
        }
        GameWork::World().rocks[0].cx = 5;
        GameWork::World().rocks[0].cy = 5;
    });
    ASSERT_EQ(messages.Count(301), 1);
    ASSERT_EQ(messages.Count(297), 1) << messages.Last(4);
    const GameWork::ROCK& rock = GameWork::World().rocks[1];
    EXPECT_NE(rock.cx + rock.cy, 0u);
    EXPECT_EQ(rock.map, 0u);
    EXPECT_TRUE(rock.turn == 12 || rock.turn == 15) << rock.turn;
    EXPECT_EQ(GameWork::World().rocks[2].cx + GameWork::World().rocks[2].cy, 0u) << "one rock";
}

// Level 5, column 4: one developed village of a player goes one level down to its base values,
// with 294 once. Level 8, column 4: one village of the areas in play goes to a monster, and the
// boss check calls the monsters out (2362).
TEST_F(BossTurn, ADowngradeLowersOneVillageAndAnAssaultHandsOneToAMonster) {
    RunCheck(ForLevel(5), Column(4), [] {
        GameWork::VILLAGE& v = GameWork::World().villages[12];
        v.owner = 1;
        v.lv = 2;
        v.income = 1;
        v.next = 1;
    });
    const GameWork::VILLAGE& lowered = GameWork::World().villages[12];
    EXPECT_EQ(lowered.lv, 1u);
    EXPECT_EQ(lowered.income, GameWork::VillageBaseTable[12].income * 2);
    EXPECT_EQ(lowered.next, GameWork::VillageBaseTable[12].next * 3);
    EXPECT_EQ(messages.Count(302), 1);
    EXPECT_EQ(messages.Count(294), 1);
    EXPECT_EQ(run->result, 0);
    LeaveBoard();

    messages.said.clear();
    RunCheck(ForLevel(8), Column(4), {});
    EXPECT_EQ(run->result, 1);
    int held = 0;
    for (int v = 0; v < Game::AreaFirstVillage; ++v)
        if (GameWork::World().villages[v].owner == 5) ++held;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(messages.Count(2362), 1);
}

} // namespace BossTurnTestLocal
