// The coin spells and the union magics in real board battles with set commands: a monster row that
// holds a coin spell casts it at player 0, a computer player without defence magic, and the money
// the spell takes stands in the records at player 0's own command choice; a player whose league
// partner has uses left casts the union magic of each of rows 31-36 and spends the partner's use.
// The same battle with the effect loader held back and another C rand seed leaves the same records
// and generator.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/UnionMagicTable.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "random/CRandom.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace SwordGateCoinBattlesTestLocal {

using Commands = std::array<std::int32_t, 2>;

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

// The first monster row whose attack magic is `magic`.
int MonsterHolding(int magic) {
    for (std::size_t row = 0; row < Battle::ENE_DATA.size(); ++row)
        if (Battle::ENE_DATA[row].m_atk == magic) return int(row);
    return -1;
}

// Players 0 and 2 and the monster: hp, money and magic uses, and the generator, as one line.
std::string Snapshot() {
    std::ostringstream out;
    for (int p : {0, 2}) {
        const GameWork::Param& pp = GameWork::GetPlayerParam(p).p;
        out << "p" << p << " hp " << pp.hp << " money " << pp.money << " magic " << pp.m_atk << '/' << pp.m_atk_n
            << "; ";
    }
    out << "e0 hp " << Enemy().p.hp << " money " << Enemy().p.money << " magic " << Enemy().p.m_atk << '/'
        << Enemy().p.m_atk_n << "; ";
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

struct Options {
    // The monster's row and whether it opens with its magic; else player 0 opens with its own.
    int monsterRow = 0;
    bool monsterCasts = true;
    // Player 0's attack magic, and its league partner's (player 2) when partnered.
    int playerMagic = 0;
    bool partnered = false;
    unsigned cSeed = 1;
    bool holdLoaders = false;
    std::int32_t seed = 101;
    TestSupport::Device device = TestSupport::Device::Null;
};

struct BattleRun {
    std::vector<int> endCodes;
    // Snapshots at each command choice and at the end.
    std::vector<std::string> steps;
    // The magic rows that control record 1 played to state -1.
    std::vector<int> scenes;
    int partnerPresent = -1;
    int playerMoneyAtChoice = -1, enemyMoneyAtChoice = -1;
    int partnerUsesAtEnd = -1;
    bool loaderHeld = false;
};

BattleRun Fight(const Options& options) {
    BattleRun run;
    if (!TestSupport::StartGame(options.device)) return run;
    {
        TestSupport::BoardRecord::Scope record(
            TestSupport::BoardRecord().Computer().Computer().Computer().Computer());
        GameWork::Est& est = GameWork::EstInstance();
        est.m_msgSpeed = GameWork::Est::SpeedFast;
        est.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p) {
            GameWork::Param& param = GameWork::GetPlayerParam(p).p;
            param.hp = param.max_hp = 999;
            param.m_def = 0;
            param.m_atk = 0;
            param.m_atk_n = 0;
            param.money = 1001;
        }
        GameWork::Param& player = GameWork::GetPlayerParam(0).p;
        player.m_atk = std::uint32_t(options.playerMagic);
        player.m_atk_n = options.playerMagic ? 3 : 0;
        if (options.partnered) {
            GameWork::GetPlayerParam(0).union_p = 2;
            GameWork::GetPlayerParam(2).union_p = 0;
            GameWork::GetPlayerParam(2).p.m_atk = 2;
            GameWork::GetPlayerParam(2).p.m_atk_n = 2;
        }
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(options.monsterRow, &Enemy(), 0, at);
        // A ranked monster, against which a league partner joins.
        Enemy().rank = 1;
        Enemy().p.hp = Enemy().p.max_hp = 9999;
        Enemy().p.atk = Enemy().p.b_atk = 1;
        Enemy().p.mgc = Enemy().p.b_mgc = 1;
        Enemy().p.m_def = 0;
        Enemy().p.money = 50;
        CRandom::GetInstance()->SetState({options.seed, 17});

        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [&] { return options.monsterCasts ? 1 : 0; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&](int acting) -> std::optional<Commands> {
                run.steps.push_back(Snapshot());
                const bool opening = run.steps.size() == 1;
                if (acting == 0 && options.monsterCasts) {
                    run.playerMoneyAtChoice = GameWork::GetPlayerParam(0).p.money;
                    run.enemyMoneyAtChoice = Enemy().p.money;
                }
                if (opening) return Commands{Battle::BT_C_MAGIC, Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Snapshot());
            });
        Game::Maker<void(QXFramework::Behaviour&)>::Scope introduced(
            Battle::Makers::introduction,
            [&run](QXFramework::Behaviour&) { run.partnerPresent = Battle::State().partnerPresent[0]; });

        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0;
        bool noted = false;
        GameHarness::beforeFrame = [&] {
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            const Battle::MGC_CNTRL& scene = Battle::BtMagic::Instance().Controls()[1];
            const bool ended = scene.active && scene.state == -1;
            if (ended && !noted) run.scenes.push_back(scene.index);
            noted = ended;
        };

        std::srand(options.cSeed);
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) {
            const std::int32_t fighters[2] = {0, 4};
            // As the turn of a computer player leaves the input: its pad and its automatic input.
            Game::PointPadAt(fighters[0]);
            Game::UpdateCpuInputFlag(fighters[0]);
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (TestSupport::EnterBoard(scene, 0)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 8000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        run.partnerUsesAtEnd = GameWork::GetPlayerParam(2).p.m_atk_n;
        GameHarness::beforeFrame = nullptr;
        if (Game::GameMain::Current()) {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            Game::LeaveGame(1);
            TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                  "the board mode to end");
        }
    }
    TestSupport::StopGame();
    return run;
}

// Each coin row, cast by a monster row that holds it at player 0: its scene plays to the end, the
// battle ends with one end code, and at player 0's command choice Pickpocket has taken half of the
// player's money (rounded down), Mug all of it, and the other rows nothing.
TEST(StagedMagicBattles, CoinSpellsOfMonsterRowsTakeTheMoneyTheirRowsTake) {
    struct Case {
        int row;
        int taken; // of the player's 1001
    };
    for (const Case& c : {Case{15, 500}, Case{16, 1001}, Case{24, 0}, Case{28, 0}, Case{29, 0}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        Options options;
        options.monsterRow = MonsterHolding(c.row);
        ASSERT_GE(options.monsterRow, 0) << "a monster row holds the spell";
        const BattleRun run = Fight(options);
        EXPECT_EQ(run.endCodes.size(), 1u);
        EXPECT_EQ(run.scenes, std::vector<int>{c.row}) << (run.steps.empty() ? "" : run.steps.back());
        EXPECT_EQ(run.playerMoneyAtChoice, 1001 - c.taken) << testing::PrintToString(run.steps);
        EXPECT_EQ(run.enemyMoneyAtChoice, 50 + c.taken);
    }
}

// Mug's battle with the effect loader held back and another C rand seed keeps its records and
// generator at every step.
TEST(StagedMagicBattles, AMugBattleWithHeldLoadersOrAnotherRandSeedIsTheSameBattle) {
    Options options;
    options.monsterRow = MonsterHolding(16);
    ASSERT_GE(options.monsterRow, 0);
    const BattleRun plain = Fight(options);
    Options other = options;
    other.cSeed = 977;
    other.holdLoaders = true;
    const BattleRun held = Fight(other);
    EXPECT_TRUE(held.loaderHeld) << "the spell's loader passed the hold";
    EXPECT_EQ(held.endCodes, plain.endCodes);
    EXPECT_EQ(held.steps, plain.steps);
    EXPECT_EQ(held.scenes, plain.scenes);
}

// A battle in which player 0 casts the union magic of row `row` beside its partner.
Options UnionCast(int row) {
    int spell = 0;
    for (int m = 1; m < int(Battle::UnionMagicTable.size()) && spell == 0; ++m)
        if (Battle::UnionMagicTable[std::size_t(m)] == row) spell = m;
    EXPECT_NE(spell, 0);
    Options options;
    options.monsterRow = MonsterHolding(0);
    options.monsterCasts = false;
    options.playerMagic = spell;
    options.partnered = true;
    return options;
}

// Player 0, whose league partner (player 2) has uses left, casts the union magic of its own spell:
// one battle for each of rows 31-36, whatever scene plays them. The partner fights beside it, the
// union row plays to its end and the partner's use is spent.
TEST(StagedMagicBattles, APartneredPlayerCastsEachUnionMagicAndSpendsThePartnersUse) {
    for (const int row : {31, 32, 33, 34, 35, 36}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const BattleRun run = Fight(UnionCast(row));
        EXPECT_EQ(run.partnerPresent, 1) << "player 2 fights beside player 0";
        EXPECT_EQ(run.endCodes.size(), 1u);
        ASSERT_FALSE(run.scenes.empty()) << (run.steps.empty() ? "" : run.steps.back());
        EXPECT_EQ(run.scenes.front(), row);
        EXPECT_EQ(run.partnerUsesAtEnd, 1) << (run.steps.empty() ? "" : run.steps.back());
    }
}

// The union battle of Sword Dancer drawn on the renderer keeps the records and the generator of its
// headless run.
TEST(StagedMagicBattles, ASwordDancerBattleOnTheRendererKeepsTheHeadlessRecords) {
    const BattleRun headless = Fight(UnionCast(35));
    ASSERT_EQ(headless.scenes, std::vector<int>{35});
    Options drawn = UnionCast(35);
    drawn.device = TestSupport::Device::Real;
    const BattleRun rendered = Fight(drawn);
    EXPECT_EQ(rendered.scenes, headless.scenes);
    EXPECT_EQ(rendered.endCodes, headless.endCodes);
    EXPECT_EQ(rendered.steps, headless.steps);
}

} // namespace SwordGateCoinBattlesTestLocal
