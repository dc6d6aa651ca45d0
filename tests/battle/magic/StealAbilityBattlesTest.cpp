// Board battles through the real game loop with set commands, in which the monster row that holds
// Steal, Magic Attract, the Iron-Slicing Sword, Tickle, Bite, Chomp, Exploit, Vital Strike or
// Rampage uses it against player 0: each battle ends with an end code and the records its rule
// gives; Steal and the Iron-Slicing Sword strike and end without the direction's guard; the same
// battle with the effect loaders held back, or another C rand seed, leaves the same records and
// generator state.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/SurrenderRules.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace StealAbilityBattlesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

GameWork::PlayerParam& Hero() { return GameWork::GetPlayerParam(0); }
GameWork::Param& Player() { return Hero().p; }
GameWork::Param& Enemy() { return GameWork::World().enemies[0].m_param.p; }

// The monster of a row in enemy record 0 uses its ability on player 0.
struct Plan {
    int ability = 0;
    int monsterRow = 0;
    int enemyHp = 999;
    int enemyAtk = 1;
};

struct FightOptions {
    std::int32_t seed = 101;
    unsigned cSeed = 1;
    bool holdLoaders = false;
};

struct BattleRun {
    std::vector<std::string> steps; // records at every blow and at the end
    std::vector<int> blows;         // the damage of every blow
    std::vector<int> endCodes;
    std::vector<std::string> shown;
    std::string errors;
    std::string enemyName;
    bool sceneEnded = false; // the ability's control record reached state -1
    bool loaderHeld = false;
};

std::string Records(const char* when) {
    std::ostringstream out;
    const GameWork::PlayerParam& hero = Hero();
    out << when << ": p0 hp " << Player().hp << " equipment " << hero.weapon << ',' << hero.shield << ','
        << hero.armor << " pockets " << hero.n_item << ',' << hero.n_magic << " magic " << Player().m_atk_n
        << " bleeding " << Player().bt_stat.bite << ',' << Player().bt_stat.seize << "; e0 hp " << Enemy().hp;
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "; random " << random.state << '/' << random.counter;
    return out.str();
}

// The board mode of the test fixture, used by a plain test.
class Board : public BoardModeTest {
public:
    void TestBody() override {}
    void Use(const BoardRecord& r) { UseRecord(r); }
    Game::GameMain* Start(const std::shared_ptr<BoardScene>& scene) { return Enter(scene); }
    void End() {
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
        record.reset();
    }
};

BattleRun Fight(const Plan& setup, const FightOptions& options) {
    BattleRun run;
    if (!TestSupport::StartGame()) return run;
    testing::internal::CaptureStderr();
    Board board;
    board.Use(BoardRecord().Human(4).Computer().Computer().Computer());
    GameWork::Est& est = GameWork::EstInstance();
    est.m_msgSpeed = GameWork::Est::SpeedFast;
    est.m_help = GameWork::Est::Off;
    // The game keeps a class-0 player at its own maximum, 120 HP.
    for (int p = 0; p < 4; ++p)
        GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 120;
    Player().name = "Hero";
    Player().type = 0;
    // Something to take, to break and to cut.
    GameWork::PlayerParam& hero = Hero();
    hero.item.fill(0);
    hero.magic.fill(0);
    hero.item[0] = 5;
    hero.item[1] = 7;
    hero.magic[0] = 4;
    GameWork::Goods::GetInstance().SortItems(0);
    GameWork::Goods::GetInstance().SortMagic(0);
    hero.weapon = 9;
    hero.shield = 2;
    hero.armor = 3;
    Player().m_atk = 1;
    Player().m_atk_n = 5;
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(setup.monsterRow, &GameWork::World().enemies[0].m_param, 0, at);
    Enemy().max_hp = 999;
    Enemy().hp = setup.enemyHp;
    Enemy().atk = Enemy().b_atk = setup.enemyAtk;
    CRandom::GetInstance()->SetState({options.seed, 17});
    {
        int selections = 0;
        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 1; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&selections](int acting) -> std::optional<Commands> {
                if (++selections == 1 && acting == 1) return Commands{Battle::BT_C_SKILL, Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait,
                     [&run](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
                         std::string line(text);
                         for (const auto& a : args)
                             line += " [" + a.value + "]";
                         run.shown.push_back(line);
                         return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                     });
        Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
            Battle::Makers::blow, [&run](const Battle::PL_ODER&, int damage) {
                run.steps.push_back(Records("a blow"));
                run.blows.push_back(damage);
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Records("the end"));
            });
        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            pad.hold = pad.trigger = 0x10;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            // The ability plays in record 1 (record 0 holds the wind-up, which names the ability too).
            const Battle::MGC_CNTRL& control = Battle::BtMagic::Instance().Controls()[1];
            if (control.active && control.index == setup.ability && control.state == -1) run.sceneEnded = true;
        };
        std::srand(options.cSeed);
        auto scene = BoardScene::Steps({[](BoardScene& s) {
            const std::int32_t fighters[2] = {0, 4};
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (board.Start(scene)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
            run.steps.push_back(Records("the board goes on"));
            run.enemyName = Enemy().name;
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        board.End();
    }
    run.errors = testing::internal::GetCapturedStderr();
    TestSupport::StopGame();
    return run;
}

// The ability's scene runs when the skill succeeds (a fifth of the uses for Tickle, a quarter for
// the Iron-Slicing Sword): the first of the seeds 101, 202, ... that shows it (its seed in *used).
BattleRun FightUntilUsed(const Plan& setup, std::int32_t* used = nullptr) {
    EXPECT_EQ(Battle::ENE_DATA[std::size_t(setup.monsterRow)].skill, setup.ability) << "the row holds the ability";
    BattleRun run;
    for (std::int32_t seed = 101; seed <= 101 * 24; seed += 101) {
        FightOptions options;
        options.seed = seed;
        run = Fight(setup, options);
        if (used) *used = seed;
        if (run.sceneEnded) break;
    }
    EXPECT_TRUE(run.sceneEnded) << "ability " << setup.ability << " played its scene";
    EXPECT_EQ(run.endCodes.size(), 1u) << "one end sequence";
    EXPECT_EQ(run.errors.find("did not end within"), std::string::npos) << "no direction's guard:\n" << run.errors;
    return run;
}

bool Shown(const BattleRun& run, int text, const std::string& name) {
    // The text with the name as its first argument (others may follow).
    const std::string line = std::string(GetText(text)) + " [" + name + "]";
    return std::any_of(run.shown.begin(), run.shown.end(), [&line](const std::string& s) { return s.rfind(line, 0) == 0; });
}

bool AnyStep(const BattleRun& run, const std::string& part) {
    return std::any_of(run.steps.begin(), run.steps.end(),
                       [&part](const std::string& s) { return s.find(part) != std::string::npos; });
}

// Steal strikes (a blow without damage) and ends its scene on it; one item or field magic is gone.
TEST(AbilityBattles, StealByItsMonsterStrikesAndTakesOnePocketEntry) {
    Plan setup;
    setup.ability = 28;
    setup.monsterRow = 1;
    const BattleRun run = FightUntilUsed(setup);
    ASSERT_FALSE(run.blows.empty());
    EXPECT_EQ(run.blows.front(), -2) << "the strike carries no damage";
    EXPECT_TRUE(AnyStep(run, "pockets 1,1 ") || AnyStep(run, "pockets 2,0 ")) << run.steps.back();
    EXPECT_TRUE(Shown(run, 520, run.enemyName));
}

// The Iron-Slicing Sword strikes with its damage and ends its scene on it; one piece of equipment
// is broken.
TEST(AbilityBattles, IronSlicingSwordByItsMonstersStrikesAndBreaksAPieceOfEquipment) {
    for (const int row : {40, 83}) {
        SCOPED_TRACE(row);
        Plan setup;
        setup.ability = 27;
        setup.monsterRow = row;
        setup.enemyAtk = 3;
        const BattleRun run = FightUntilUsed(setup);
        ASSERT_FALSE(run.blows.empty());
        EXPECT_EQ(run.blows.front(), Battle::IronSlicingSwordDamage(3));
        EXPECT_TRUE(AnyStep(run, "p0 hp 105 ")) << run.steps.front();
        EXPECT_TRUE(AnyStep(run, "equipment 0,2,3 ") || AnyStep(run, "equipment 9,0,3 ") ||
                    AnyStep(run, "equipment 9,2,0 "))
            << run.steps.back();
        EXPECT_TRUE(Shown(run, 530, "Hero"));
    }
}

TEST(AbilityBattles, MagicAttractByItsMonsterTakesThreeSpellUses) {
    Plan setup;
    setup.ability = 29;
    setup.monsterRow = 50;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_TRUE(AnyStep(run, " magic 2 ")) << run.steps.back();
    EXPECT_TRUE(Shown(run, 511, "Hero"));
}

TEST(AbilityBattles, TickleByItsMonsterMakesThePlayerDropItsWeapon) {
    Plan setup;
    setup.ability = 23;
    setup.monsterRow = 51;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_TRUE(AnyStep(run, "equipment 0,2,3 ")) << run.steps.back();
    EXPECT_TRUE(Shown(run, 508, "Hero"));
}

TEST(AbilityBattles, BiteAndChompByTheirMonstersMakeThePlayerBleed) {
    for (const auto& [ability, row, mark] :
         {std::tuple{17, 32, "bleeding 1,0"}, std::tuple{18, 5, "bleeding 0,1"}}) {
        SCOPED_TRACE(ability);
        Plan setup;
        setup.ability = ability;
        setup.monsterRow = row;
        const BattleRun run = FightUntilUsed(setup);
        EXPECT_TRUE(Shown(run, 492, "Hero"));
        EXPECT_TRUE(AnyStep(run, mark)) << run.steps.back();
    }
}

TEST(AbilityBattles, ExploitAndVitalStrikeByTheirMonstersCutThePlayersHp) {
    for (const auto& [ability, row, hp] : {std::tuple{33, 69, "p0 hp 30 "}, std::tuple{34, 37, "p0 hp 15 "}}) {
        SCOPED_TRACE(ability);
        Plan setup;
        setup.ability = ability;
        setup.monsterRow = row;
        const BattleRun run = FightUntilUsed(setup);
        EXPECT_TRUE(AnyStep(run, hp)) << run.steps.front();
    }
}

// Rampage halves the monster first, then the player.
TEST(AbilityBattles, RampageByItsMonsterHalvesBothFighters) {
    Plan setup;
    setup.ability = 35;
    setup.monsterRow = 75;
    setup.enemyHp = 801;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_TRUE(AnyStep(run, "p0 hp 60 ")) << run.steps.front();
    EXPECT_TRUE(AnyStep(run, "e0 hp 401;")) << run.steps.front();
    EXPECT_TRUE(Shown(run, 489, run.enemyName));
}

// Held loaders and another C rand seed change nothing the records or the generator see.
TEST(AbilityBattles, StealAndTheIronSlicingSwordAreTheSameBattleWithHeldLoadersOrAnotherRandSeed) {
    for (const auto& [ability, row] : {std::pair{28, 1}, std::pair{27, 83}}) {
        SCOPED_TRACE(ability);
        Plan setup;
        setup.ability = ability;
        setup.monsterRow = row;
        FightOptions plain;
        const BattleRun first = FightUntilUsed(setup, &plain.seed);
        ASSERT_TRUE(first.sceneEnded);
        FightOptions held = plain;
        held.holdLoaders = true;
        held.cSeed = 977;
        const BattleRun second = Fight(setup, held);
        FightOptions other = plain;
        other.cSeed = 31337;
        const BattleRun third = Fight(setup, other);
        EXPECT_EQ(second.endCodes, first.endCodes);
        EXPECT_EQ(second.steps, first.steps);
        EXPECT_EQ(third.steps, first.steps);
        EXPECT_TRUE(second.loaderHeld) << "an effect loader passed the hold";
    }
}

} // namespace StealAbilityBattlesTestLocal
